#pragma once

#include "platform/FileFailure.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <iterator>
#include <list>
#include <optional>

// The rules of a settings file, written out plainly for the fuzz targets to
// hold the code against, so that what they expect never comes from the reader
// under test:
// - a load refuses a file over 1 MB; UTF-16 text, known by its mark (FE FF,
//   or FF FE but for the UTF-32 mark FF FE 00 00) or, without one, by NULs at
//   every even place and nowhere else or at every odd place and nowhere else;
//   and any other file that holds a NUL byte, as no text at all; a UTF-8 mark
//   at the start is no part of the text;
// - a line ends in LF, CR LF or CR;
// - "[name]" starts a section (a missing "]" still does), "name=value" is a
//   key, a line beginning with ";" is a note; blanks around a line, a name or a
//   value do not count, nor one pair of like quotes around a value;
// - names match without regard to case (Unicode case folding); of two
//   sections of one name the first counts, keys of a later one are never read;
//   of two keys of one name in a section the first counts; keys before the
//   first section belong to none;
// - a save writes every line it did not change byte for byte, the mark as it
//   was, and every line with CR LF; a changed key becomes "key=value" in its
//   own place, a new key goes after its section's last key line (or the
//   header), a new section goes at the end; a name or value that would not
//   read back as set is refused and changes nothing.
class IniModel {
public:
    static constexpr qsizetype MaxBytes = 1024 * 1024;

    // Why a load refuses `bytes`; None for bytes it reads.
    static FileFailure::Kind Refusal(const QByteArray& bytes)
    {
        if (bytes.size() > MaxBytes)
            return FileFailure::TooLarge;
        if (bytes.startsWith("\xFE\xFF") ||
            (bytes.startsWith("\xFF\xFE") && !bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4))))
            return FileFailure::NotText;
        qsizetype nulsAt[2] = {0, 0};  // at even and at odd places
        for (qsizetype i = 0; i < bytes.size(); ++i)
            nulsAt[i % 2] += bytes[i] == '\0';
        const qsizetype half = bytes.size() / 2;
        if (bytes.size() % 2 == 0 && half > 0 &&
            ((nulsAt[0] == half && nulsAt[1] == 0) || (nulsAt[1] == half && nulsAt[0] == 0)))
            return FileFailure::NotText;
        return nulsAt[0] + nulsAt[1] > 0 ? FileFailure::NotSettings : FileFailure::None;
    }
    static bool Loads(const QByteArray& bytes) { return Refusal(bytes) == FileFailure::None; }

    // The file as a load reads `bytes`, which must be bytes that Loads.
    explicit IniModel(const QByteArray& bytes)
    {
        qsizetype at = 0;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            mark_ = bytes.left(3);
            at = 3;
        }
        Block* current = nullptr;
        while (at < bytes.size()) {
            qsizetype end = at;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
                ++end;
            const auto line = lines_.insert(lines_.end(), Read(bytes.mid(at, end - at)));
            if (line->kind == Line::Section) {
                const QString name = Fold(line->name);
                current = blocks_.contains(name) ? nullptr : &blocks_.insert(name, Block{line, line, {}}).value();
            } else if (line->kind == Line::Key && current) {
                current->lastKey = line;
                const QString name = Fold(line->name);
                if (!current->keys.contains(name))  // the first of a name counts
                    current->keys.insert(name, line);
            }
            at = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        }
    }

    // It points into its own lines, so it is moved but never copied.
    IniModel(const IniModel&) = delete;
    IniModel& operator=(const IniModel&) = delete;
    IniModel(IniModel&&) = default;

    std::optional<QString> Value(const QString& section, const QString& key) const
    {
        const auto block = blocks_.constFind(Fold(section.trimmed()));
        if (block == blocks_.cend())
            return std::nullopt;
        const auto line = block->keys.constFind(Fold(key.trimmed()));
        return line == block->keys.cend() ? std::nullopt : std::optional<QString>((*line)->value);
    }

    // Sets a key as a save should. False, and nothing changes, for a section,
    // key or value that the file would not give back as set.
    bool Set(const QString& section, const QString& key, const QString& value)
    {
        const QString sectionName = section.trimmed(), keyName = key.trimmed(), text = value.trimmed();
        const QString sectionFolded = Fold(sectionName), keyFolded = Fold(keyName);
        const Line keyLine = Read((keyName + '=' + text).toUtf8());
        if (!OneLine(keyLine.raw) || keyLine.kind != Line::Key || keyLine.name != keyName || keyLine.value != text)
            return false;
        auto block = blocks_.find(sectionFolded);
        if (block == blocks_.end()) {
            // A section already there was read from its header, so only a
            // new one can be a name that would not read back.
            const Line header = Read('[' + sectionName.toUtf8() + ']');
            if (!OneLine(header.raw) || header.kind != Line::Section || header.name != sectionName)
                return false;
            const auto line = lines_.insert(lines_.end(), header);
            block = blocks_.insert(sectionFolded, Block{line, line, {}});
        }
        const auto found = block->keys.find(keyFolded);
        if (found != block->keys.end()) {
            **found = keyLine;
            return true;
        }
        block->lastKey = lines_.insert(std::next(block->lastKey), keyLine);
        block->keys.insert(keyFolded, block->lastKey);
        return true;
    }

    // The file as a save writes it.
    QByteArray Bytes() const
    {
        QByteArray out = mark_;
        for (const Line& line : lines_)
            out += line.raw + "\r\n";
        return out;
    }

    // Whether both give the same sections, and in each the same keys and values.
    bool SameKeys(const IniModel& other) const
    {
        if (blocks_.size() != other.blocks_.size())
            return false;
        for (auto block = blocks_.cbegin(); block != blocks_.cend(); ++block) {
            const auto theirs = other.blocks_.constFind(block.key());
            if (theirs == other.blocks_.cend() || theirs->keys.size() != block->keys.size())
                return false;
            for (auto key = block->keys.cbegin(); key != block->keys.cend(); ++key) {
                const auto line = theirs->keys.constFind(key.key());
                if (line == theirs->keys.cend() || (*line)->value != (*key)->value)
                    return false;
            }
        }
        return true;
    }

    // Calls f(section, key, value) for every key that counts, with the names
    // as the file spells them.
    template <typename F>
    void ForEachKey(F f) const
    {
        for (const Block& block : blocks_)
            for (const auto& line : block.keys)
                f(block.header->name, line->name, line->value);
    }

private:
    struct Line {
        enum Kind { Other, Section, Key };
        QByteArray raw;
        Kind kind = Other;
        QString name, value;
    };
    using LineAt = std::list<Line>::iterator;
    // The first section of a name: where it starts, where its keys end, and
    // its keys by folded name.
    struct Block {
        LineAt header, lastKey;
        QHash<QString, LineAt> keys;
    };

    static QString Fold(const QString& name) { return name.toCaseFolded(); }

    static bool OneLine(const QByteArray& raw)
    {
        return !raw.contains('\r') && !raw.contains('\n') && !raw.contains('\0');
    }

    static Line Read(const QByteArray& raw)
    {
        Line line{raw, Line::Other, {}, {}};
        const QByteArray text = raw.trimmed();
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            line.kind = Line::Section;
            line.name = QString::fromUtf8(close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
            return line;
        }
        const qsizetype equals = text.indexOf('=');
        if (text.startsWith(';') || equals < 0)
            return line;
        line.name = QString::fromUtf8(text.left(equals)).trimmed();
        if (line.name.isEmpty())
            return line;
        line.kind = Line::Key;
        line.value = QString::fromUtf8(text.mid(equals + 1)).trimmed();
        if (line.value.size() >= 2 && (line.value.front() == u'"' || line.value.front() == u'\'') &&
            line.value.back() == line.value.front())
            line.value = line.value.mid(1, line.value.size() - 2);
        return line;
    }

    QByteArray mark_;
    std::list<Line> lines_;
    QHash<QString, Block> blocks_;  // by folded name
};
