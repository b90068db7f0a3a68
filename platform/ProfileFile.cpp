#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"

#include <QFile>

namespace {

QString Trimmed(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).trimmed();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

bool ProfileFile::Load()
{
    lines_.clear();
    error_.clear();
    QFile file(path_);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        return false;
    }
    // Reading at most one byte past the limit also stops at a device that
    // never ends.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error_ = file.errorString();
        return false;
    }
    if (bytes.size() > MaxFileBytes) {
        error_ = QStringLiteral("文件大于 %1 KB，不是配置文件。").arg(MaxFileBytes / 1024);
        return false;
    }
    // Lines of our own written into a UTF-16 file would break every line
    // around them; such a file is refused whole instead.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        error_ = QStringLiteral("文件是 UTF-16 编码的，请另存为 UTF-8 或 ANSI 文本。");
        return false;
    }
    Parse(bytes);
    return true;
}

void ProfileFile::Parse(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))  // a byte-order mark some editors add
        text.remove(0, 3);
    // A line ends in LF, CR LF, or a lone CR as some old editors leave it:
    // read as one line, such a file would seem to hold no keys at all.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        lines_.append(ParseLine(text.mid(start, end - start)));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

ProfileFile::Line ProfileFile::ParseLine(const QByteArray& raw)
{
    Line line;
    line.raw = raw;
    const QByteArray trimmed = raw.trimmed();
    if (trimmed.startsWith('[')) {
        const int close = trimmed.indexOf(']');
        line.kind = Line::Section;
        line.name = Trimmed(trimmed.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    const int eq = trimmed.indexOf('=');
    if (eq <= 0 || trimmed.startsWith(';'))
        return line;
    line.name = Trimmed(trimmed.left(eq));
    if (line.name.isEmpty())
        return line;
    line.kind = Line::Key;
    QString value = Trimmed(trimmed.mid(eq + 1));
    // One pair of matching quotes around a value is not part of it.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    line.value = value;
    return line;
}

int ProfileFile::FindSection(const QString& section) const
{
    const QString wanted = section.trimmed();
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && SameName(lines_[i].name, wanted))
            return i;
    return -1;
}

int ProfileFile::SectionEnd(int header) const
{
    int i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

int ProfileFile::FindKey(int header, const QString& key) const
{
    const QString wanted = key.trimmed();
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key && SameName(lines_[i].name, wanted))
            return i;
    return -1;
}

std::optional<QString> ProfileFile::Value(const QString& section, const QString& key) const
{
    const int header = FindSection(section);
    if (header < 0)
        return std::nullopt;
    const int line = FindKey(header, key);
    if (line < 0)
        return std::nullopt;
    return lines_[line].value;
}

void ProfileFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const Line keyLine = ParseLine((key.trimmed() + QLatin1Char('=') + value.trimmed()).toUtf8());
    int header = FindSection(section);
    if (header < 0) {
        lines_.append(ParseLine((QLatin1Char('[') + section.trimmed() + QLatin1Char(']')).toUtf8()));
        lines_.append(keyLine);
        return;
    }
    const int existing = FindKey(header, key);
    if (existing >= 0) {
        lines_[existing] = keyLine;
        return;
    }
    // After the section's last key, so that blank lines and notes that close
    // the section stay below it.
    int insertAt = header + 1;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key)
            insertAt = i + 1;
    lines_.insert(insertAt, keyLine);
}

QByteArray ProfileFile::ToBytes() const
{
    QByteArray out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += "\r\n";
    }
    return out;
}

bool ProfileFile::Save()
{
    error_.clear();
    QString failure;
    if (!ReplaceFile(path_, ToBytes(), &failure)) {
        error_ = failure;
        return false;
    }
    return true;
}

std::optional<QString> ProfileFile::ReadValue(const QString& path, const QString& section, const QString& key)
{
    ProfileFile file(path);
    if (!file.Load())
        return std::nullopt;
    return file.Value(section, key);
}

bool ProfileFile::WriteValue(const QString& path, const QString& section, const QString& key, const QString& value,
                             QString* error)
{
    ProfileFile file(path);
    const bool ok = file.Load() && (file.SetValue(section, key, value), file.Save());
    if (error)
        *error = file.ErrorString();
    return ok;
}
