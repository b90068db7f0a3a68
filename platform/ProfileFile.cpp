#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Utf8Mark = "\xEF\xBB\xBF";

QString Trimmed(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).trimmed();
}

// Reads at most `limit` bytes; 0 or the errno. The buffer starts at the
// size the file was seen to have, and grows only if the file has grown.
int ReadUpTo(int fd, qint64 expected, qint64 limit, QByteArray* bytes)
{
    bytes->resize(std::clamp<qint64>(expected + 1, 1, limit));
    qint64 filled = 0;
    while (filled < limit) {
        if (filled == bytes->size())
            bytes->resize(std::min(limit, 2 * filled));
        const ssize_t got = ::read(fd, bytes->data() + filled, static_cast<size_t>(bytes->size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes->truncate(filled);
    return 0;
}

// UTF-16 by its mark (FF FE, but not the UTF-32 mark FF FE 00 00), or,
// without one, by text whose every other byte is NUL and whose other bytes
// hold none: the form UTF-16 gives the names and numbers of a settings file.
// UTF-32 has NULs in both places, a stray NUL in one place only.
bool LooksLikeUtf16(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFE\xFF"))
        return true;
    if (bytes.startsWith("\xFF\xFE"))
        return !bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4));
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || !bytes.contains('\0'))
        return false;
    const bool nulFirst = bytes[0] == '\0';  // big-endian: the NULs come first
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if ((bytes[i] == '\0') != ((i % 2 == 0) == nulFirst))
            return false;
    return true;
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

FileFailure ProfileFile::ReadBytes(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    const QByteArray native = QFile::encodeName(path);
    const auto missingOr = [](int error) {  // a missing file is no file yet
        return error == ENOENT || error == ENOTDIR ? FileFailure{} : FileFailure::FromErrno(error);
    };
    // The type is known before the file is opened: opening a device has
    // effects of its own (a serial port raises its control lines), and a
    // named pipe would hold the window until something writes to it.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return missingOr(errno);
    if (const FileFailure refused = FileFailure::OfType(st.st_mode))
        return refused;
    const int fd = ::open(native.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return missingOr(errno);
    // Looked at again on what was opened, in case the file was swapped since.
    FileFailure failure = ::fstat(fd, &st) != 0 ? FileFailure::FromErrno(errno) : FileFailure::OfType(st.st_mode);
    if (!failure)
        if (const int error = ReadUpTo(fd, st.st_size, MaxFileBytes + 1, bytes))
            failure = FileFailure::FromErrno(error);
    ::close(fd);
    if (failure)
        return failure;

    if (bytes->size() > MaxFileBytes)
        return {FileFailure::TooLarge};
    // Lines of our own written into UTF-16 text would break every line
    // around them; such a file is refused whole instead, with a reason that
    // tells how to mend it. Any other NUL byte, which a settings file never
    // holds, marks a file of another kind (a picture, UTF-32 text).
    if (LooksLikeUtf16(*bytes))
        return {FileFailure::NotText};
    if (bytes->contains('\0'))
        return {FileFailure::NotSettings};
    return {};
}

bool ProfileFile::Load()
{
    lines_.clear();
    sections_.clear();
    mark_.clear();
    failure_ = {};
    QByteArray bytes;
    unread_ = ReadBytes(path_, &bytes);
    if (unread_)
        return Fail(unread_);
    Parse(bytes);
    return true;
}

bool ProfileFile::Fail(FileFailure failure)
{
    failure_ = failure;
    return false;
}

void ProfileFile::Parse(const QByteArray& bytes)
{
    // A byte-order mark some editors add. It is kept for the save: dropped
    // there, a second mark behind it would become the start of the first
    // line, and the next load would read another line than this one did.
    if (bytes.startsWith(Utf8Mark))
        mark_ = Utf8Mark;
    const QByteArray text = bytes.mid(mark_.size());

    // A line ends in LF, CR LF, or a lone CR as some old editors leave it:
    // read as one line, such a file would seem to hold no keys at all.
    Section* current = nullptr;  // the section the lines belong to, if it is the first of its name
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const qsizetype index = static_cast<qsizetype>(lines_.size());
        lines_.push_back(ParseLine(text.mid(start, end - start)));
        const Line& line = lines_.back();
        if (line.kind == Line::Section) {
            const QString name = Folded(line.name);
            current = sections_.contains(name) ? nullptr : &sections_.insert(name, Section{index, {}, {}}).value();
        } else if (line.kind == Line::Key && current) {
            const QString name = Folded(line.name);
            if (!current->keys.contains(name))  // of two keys of one name, the first counts
                current->keys.insert(name, KeySlot{false, index});
            current->anchor = index;
        }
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

// Whether `line`, as the reader splits a file into lines and reads each,
// gives back what was meant.
bool ProfileFile::ReadsBackAs(const Line& line, Line::Kind kind, const QString& name, const QString& value)
{
    for (const char c : line.raw)
        if (c == '\n' || c == '\r' || c == '\0')
            return false;
    return line.kind == kind && line.name == name && line.value == value;
}

// Names match without regard to case or the blanks around them.
QString ProfileFile::Folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

const ProfileFile::Line& ProfileFile::At(const Section& section, KeySlot slot) const
{
    return slot.added ? section.added[static_cast<size_t>(slot.index)] : lines_[static_cast<size_t>(slot.index)];
}

ProfileFile::Line& ProfileFile::At(Section& section, KeySlot slot)
{
    return slot.added ? section.added[static_cast<size_t>(slot.index)] : lines_[static_cast<size_t>(slot.index)];
}

const ProfileFile::Line* ProfileFile::FindKey(const QString& section, const QString& key) const
{
    const auto found = sections_.constFind(Folded(section));
    if (found == sections_.cend())
        return nullptr;
    const auto slot = found->keys.constFind(Folded(key));
    return slot == found->keys.cend() ? nullptr : &At(*found, *slot);
}

std::optional<QString> ProfileFile::Value(const QString& section, const QString& key) const
{
    const Line* line = FindKey(section, key);
    return line ? std::optional<QString>(line->value) : std::nullopt;
}

bool ProfileFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    Line keyLine = ParseLine((key.trimmed() + QLatin1Char('=') + value.trimmed()).toUtf8());
    Line sectionLine = ParseLine((QLatin1Char('[') + section.trimmed() + QLatin1Char(']')).toUtf8());
    // What is written must read back as it was set, or a later load would
    // give another value, another key, or even another section.
    if (!ReadsBackAs(sectionLine, Line::Section, section.trimmed(), QString()) ||
        !ReadsBackAs(keyLine, Line::Key, key.trimmed(), value.trimmed()))
        return Fail({FileFailure::CannotReadBack});
    const QString sectionName = Folded(section);
    auto found = sections_.find(sectionName);
    if (found == sections_.end()) {
        const qsizetype header = static_cast<qsizetype>(lines_.size());
        lines_.push_back(std::move(sectionLine));
        found = sections_.insert(sectionName, Section{header, {}, {}});
    }
    Section& target = *found;
    const QString keyName = Folded(key);
    if (const auto slot = target.keys.constFind(keyName); slot != target.keys.cend()) {
        At(target, *slot) = std::move(keyLine);
        return true;
    }
    // After the section's last key, so that blank lines and notes that close
    // the section stay below it.
    target.added.push_back(std::move(keyLine));
    target.keys.insert(keyName, KeySlot{true, static_cast<qsizetype>(target.added.size()) - 1});
    return true;
}

QByteArray ProfileFile::ToBytes() const
{
    QHash<qsizetype, const Section*> addedAfter;
    for (const Section& section : sections_)
        if (!section.added.empty())
            addedAfter.insert(section.anchor, &section);
    QByteArray out = mark_;
    const auto write = [&out](const Line& line) {
        out += line.raw;
        out += "\r\n";
    };
    for (size_t i = 0; i < lines_.size(); ++i) {
        write(lines_[i]);
        if (const Section* section = addedAfter.value(static_cast<qsizetype>(i)))
            for (const Line& line : section->added)
                write(line);
    }
    return out;
}

FileFailure ProfileFile::SaveRefusal() const
{
    if (const FileFailure refused = ContentRefusal(ToBytes()))
        return refused;
    return ReplaceRefusal(path_);
}

FileFailure ProfileFile::ContentRefusal(const QByteArray& bytes) const
{
    if (unread_)
        return unread_;
    // Line ends made CR LF and added keys can take a file past the limit;
    // the next load would refuse what was written.
    if (bytes.size() > MaxFileBytes)
        return {FileFailure::WouldOutgrow};
    return {};
}

bool ProfileFile::Save()
{
    failure_ = {};
    const QByteArray bytes = ToBytes();
    if (const FileFailure refused = ContentRefusal(bytes))
        return Fail(refused);
    // ReplaceFile judges the replace as ReplaceRefusal does.
    return ReplaceFile(path_, bytes, &failure_);
}

std::optional<QString> ProfileFile::ReadValue(const QString& path, const QString& section, const QString& key)
{
    ProfileFile file(path);
    if (!file.Load())
        return std::nullopt;
    return file.Value(section, key);
}

bool ProfileFile::WriteValue(const QString& path, const QString& section, const QString& key, const QString& value,
                             FileFailure* failure)
{
    ProfileFile file(path);
    const bool ok = file.Load() && file.SetValue(section, key, value) && file.Save();
    if (failure)
        *failure = file.Failure();
    return ok;
}
