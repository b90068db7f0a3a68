#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

// A settings file in INI form, read and written with the rules of the Windows
// profile functions: section and key names match without regard to case,
// blanks around names and values do not count, keys keep their order, a new
// key goes to the end of its section and a new section to the end of the
// file, and every line the program does not change is kept as it stands.
//
// Load, change any number of keys, Save: the file is replaced in one step, so
// a failed or interrupted save leaves the old file whole. Lines are written
// with CR LF; reading takes LF, CR LF or CR alone.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& Path() const { return path_; }

    // A settings file is a few kilobytes. One far larger is something else
    // chosen by mistake, and is refused rather than read into memory.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // Reads the file. A missing file reads as an empty one; a file that exists
    // but cannot be read, is larger than MaxFileBytes or is UTF-16 text gives
    // false and ErrorString().
    bool Load();
    // The value of `key` in `section`; nothing when the section or key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Sets `key` in `section`, adding the section or key when missing.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // Writes the whole file to a temporary file beside it, then renames that
    // over the old one. On false the old file is untouched and ErrorString() says why.
    bool Save();

    QString ErrorString() const { return error_; }
    // The file's text as Save writes it.
    QByteArray ToBytes() const;

    // One key read from or written to a file, as the profile functions do it.
    static std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key);
    static bool WriteValue(const QString& path, const QString& section, const QString& key, const QString& value,
                           QString* error = nullptr);

private:
    struct Line {
        enum Kind { Other, Section, Key };
        QByteArray raw;  // the line as read, without its line end
        Kind kind = Other;
        QString name;    // section or key name, trimmed
        QString value;   // key value, trimmed, quotes removed
    };

    void Parse(const QByteArray& bytes);
    static Line ParseLine(const QByteArray& raw);
    int FindSection(const QString& section) const;  // index of its header line, or -1
    int SectionEnd(int header) const;                // index of the next header, or size
    int FindKey(int header, const QString& key) const;

    QString path_;
    QVector<Line> lines_;
    QString error_;
};
