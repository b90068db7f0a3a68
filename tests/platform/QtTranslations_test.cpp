#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// A process reads its language once, so each language gets its own probe
// process: the program's start-up, then the real dialogs (probes/QtLanguageProbe.cpp).
QMap<QString, QString> DialogTextsUnder(const QString& lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(overriding));
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/QtLanguageProbe"), {});
    const bool finished = probe.waitForFinished(60000);
    EXPECT_TRUE(finished && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        << "probe under LANG=" << lang.toStdString() << ": " << probe.readAllStandardError().toStdString();

    QMap<QString, QString> texts;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        texts.insert(line.left(tab), line.mid(tab + 1));
    }
    return texts;
}

bool IsIn(QChar::Script script, const QString& text)
{
    for (const uint c : text.toUcs4()) {
        if (QChar::script(c) == script)
            return true;
    }
    return false;
}

TEST(QtTranslations, QtsOwnDialogTextsFollowTheSystemLanguage)
{
    const struct {
        const char* lang;
        QChar::Script script;  // Latin: Qt's English texts stay as they are
    } cases[] = {
        {"zh_CN.UTF-8", QChar::Script_Han},
        {"he_IL.UTF-8", QChar::Script_Hebrew},
        {"C", QChar::Script_Latin},
        {"en_US.UTF-8", QChar::Script_Latin},
        {"xx_XX.UTF-8", QChar::Script_Latin},  // a language Qt has no translation for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const QMap<QString, QString> texts = DialogTextsUnder(QString::fromLatin1(c.lang));
        if (c.script == QChar::Script_Latin) {
            EXPECT_EQ(texts.value(QStringLiteral("fileNameLabel")), QStringLiteral("File &name:"));
            EXPECT_EQ(texts.value(QStringLiteral("ok")), QStringLiteral("OK"));
            EXPECT_EQ(texts.value(QStringLiteral("yes")), QStringLiteral("&Yes"));
            EXPECT_EQ(texts.value(QStringLiteral("no")), QStringLiteral("&No"));
        } else {
            for (const char* name : {"fileNameLabel", "ok", "yes", "no"}) {
                const QString text = texts.value(QString::fromLatin1(name));
                EXPECT_TRUE(IsIn(c.script, text)) << name << ": \"" << text.toStdString() << '"';
            }
        }
        // The panel is drawn for left to right, even in a right-to-left language.
        EXPECT_EQ(texts.value(QStringLiteral("layoutDirection")), QStringLiteral("LTR"));
        // An untitled box bears the program's name, in every language.
        EXPECT_EQ(texts.value(QStringLiteral("title")), QStringLiteral("Karaoke Software"));
    }
}

}  // namespace
