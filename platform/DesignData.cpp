/*
 * Parses a layout's text line by line into one PropertyBag per section, tracking the current
 * section as it goes. Load only reads the file and hands its text to FromText.
 */
#include "platform/DesignData.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

DesignData DesignData::FromText(const QString& text)
{
    DesignData data;
    QString section;
    int lineNo = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        // Trimming also removes the carriage return that a CRLF file leaves at the end of each
        // line.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            // Creates the bag even when the section holds no settings, so Has reports the control.
            data.bags_[section];
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // eq is -1 when there is no '=' and 0 when the key is empty. Either case, or a setting
        // before any section, stops the whole parse.
        if (eq <= 0 || section.isEmpty())
            throw std::runtime_error(QStringLiteral("layout line %1 is not a setting: %2").arg(lineNo).arg(line).toStdString());
        const QString key = line.left(eq).trimmed();
        const QString raw = line.mid(eq + 1).trimmed();
        QVariant value;
        // Quotes are stripped only when both ends carry one. Blanks inside them survive, because
        // trimming ran on the line as a whole.
        if (raw.size() >= 2 && raw.startsWith(QLatin1Char('"')) && raw.endsWith(QLatin1Char('"'))) {
            value = raw.mid(1, raw.size() - 2);
        } else {
            bool isNumber = false;
            // "&H" marks hexadecimal, so "&H1F" gives 31. Text that reads as neither kind of
            // integer, such as "1.5", stays a string.
            const int number = raw.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
                                   ? raw.mid(2).toInt(&isNumber, 16)
                                   : raw.toInt(&isNumber);
            value = isNumber ? QVariant(number) : QVariant(raw);
        }
        data.bags_[section].WriteProperty(key, value);
    }
    return data;
}

DesignData DesignData::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("layout data missing: " + fileName).toStdString());
    return FromText(QString::fromUtf8(file.readAll()));
}
