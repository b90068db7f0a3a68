#pragma once

#include "platform/FileFailure.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// A settings file in INI form, read and written with the rules of the Windows
// profile functions: section and key names match without regard to case,
// blanks around names and values do not count, keys keep their order, a new
// key goes to the end of its section and a new section to the end of the
// file, and every line the program does not change is kept as it stands.
//
// Load, change any number of keys, Save: the file is replaced in one step, so
// a failed or interrupted save leaves the old file whole. Lines are written
// with CR LF; reading takes LF, CR LF or CR alone. Whatever Save writes, the
// next Load reads back value for value. The keys are indexed once per load,
// so a file at the size limit is as quick to use as a small one.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& Path() const { return path_; }

    // A settings file is a few kilobytes. One far larger is something else
    // chosen by mistake, and is refused rather than read into memory.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // Reads the file. A missing file reads as an empty one; a file that exists
    // but cannot be read, is not a regular file, is larger than MaxFileBytes,
    // is UTF-16 (NotText) or holds any other NUL byte (NotSettings) gives
    // false and Failure(). Anything but a regular file is refused before it
    // is opened, so nothing blocks.
    bool Load();
    // The value of `key` in `section`; nothing when the section or key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Sets `key` in `section`, adding the section or key when missing. A name
    // or value that a load would not give back as set (a line break in it, a
    // value in quotes, a key that reads as a note or a section, ...) is
    // refused: false, Failure() says so, and nothing changes.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    // Writes the whole file to a temporary file beside it, then renames that
    // over the old one. On false the old file is untouched and Failure() says
    // why; it refuses what SaveRefusal() refuses.
    bool Save();
    // Why Save would refuse the file as it stands now, judged without writing:
    // Load refused it (its lines would be lost), it would outgrow
    // MaxFileBytes, or the file may not be replaced (ReplaceRefusal). None
    // when Save may go ahead; it may still fail for what only writing shows.
    FileFailure SaveRefusal() const;

    FileFailure Failure() const { return failure_; }
    // The file's text as Save writes it.
    QByteArray ToBytes() const;

    // One key read from or written to a file, as the profile functions do it.
    static std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key);
    static bool WriteValue(const QString& path, const QString& section, const QString& key, const QString& value,
                           FileFailure* failure = nullptr);

private:
    struct Line {
        enum Kind { Other, Section, Key };
        QByteArray raw;  // the line as read, without its line end
        Kind kind = Other;
        QString name;    // section or key name, trimmed
        QString value;   // key value, trimmed, quotes removed
    };
    // Where a key's line is: among the file's lines, or among those added to its section.
    struct KeySlot {
        bool added;
        qsizetype index;
    };
    // The first section of a name; later ones of the same name are never
    // read or written, as the profile functions do.
    struct Section {
        qsizetype anchor;          // new keys go after this line: the section's last key, or its header
        std::vector<Line> added;   // keys new to the section, in the order they were set
        QHash<QString, KeySlot> keys;  // by folded name; the first of a name counts
    };

    // The file's bytes, and why they are no settings file, if they are not.
    static FileFailure ReadBytes(const QString& path, QByteArray* bytes);
    // Why `bytes`, this file's text, may not be saved: Load refused the file,
    // or they would outgrow MaxFileBytes.
    FileFailure ContentRefusal(const QByteArray& bytes) const;
    void Parse(const QByteArray& bytes);
    static Line ParseLine(const QByteArray& raw);
    static bool ReadsBackAs(const Line& line, Line::Kind kind, const QString& name, const QString& value);
    bool Fail(FileFailure failure);
    static QString Folded(const QString& name);
    const Line* FindKey(const QString& section, const QString& key) const;
    const Line& At(const Section& section, KeySlot slot) const;
    Line& At(Section& section, KeySlot slot);

    QString path_;
    QByteArray mark_;  // a byte-order mark the file began with, written back as it was
    std::vector<Line> lines_;
    QHash<QString, Section> sections_;  // by folded name
    FileFailure unread_;  // why Load refused the file
    FileFailure failure_;
};
