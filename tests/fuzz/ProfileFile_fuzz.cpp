// The profile file reads any bytes without harm, and whatever it writes it
// reads back: the keys set come back as set, the keys it did not touch keep
// their values, and the file read back is written out unchanged. A key or
// value the reader could not give back (a line break, quotes around the
// value, a key that reads as a note or a section) is refused, leaving the
// file as it was, or written so that it still reads back.
#include "platform/ProfileFile.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QStringList>

#include <optional>

namespace {

const QStringList Sections{"Main", "main ", "Other", "[x"};
const QStringList PlainKeys{"Type", "Music0.0", "VOL2.2", "note", " MUTE "};
const QStringList AwkwardKeys{"a=b", ";x", "[x", " ;y", " [y]"};
const QStringList AwkwardValues{
    "",           " padded ",        "\"quoted\"", "'quoted'",   " \"padded quotes\" ", "\"", "\"a\" 'b'",
    "one\r\ntwo", "x\n[Main]\nType=y", "cr\r",       "\rcr first", "lf\n",                "=;[]#"};

// A name or value as a failure report shows it, line breaks made visible.
QByteArray Shown(const std::optional<QString>& text)
{
    if (!text)
        return "(none)";
    return '"' + text->toUtf8().replace('\r', "\\r").replace('\n', "\\n") + '"';
}

struct Key {
    QString section, key;
    bool operator==(const Key& other) const
    {
        return section.trimmed().compare(other.section.trimmed(), Qt::CaseInsensitive) == 0 &&
               key.trimmed().compare(other.key.trimmed(), Qt::CaseInsensitive) == 0;
    }
};

// What the file should hold for every name the target uses.
class Expected {
public:
    explicit Expected(const ProfileFile& file)
    {
        for (const QString& section : Sections)
            for (const QStringList* keys : {&PlainKeys, &AwkwardKeys})
                for (const QString& key : *keys)
                    entries_.push_back({{section, key}, file.Value(section, key)});
    }

    void Set(const Key& set, const QString& value)
    {
        for (Entry& entry : entries_)
            if (entry.key == set)
                entry.value = value.trimmed();  // blanks around a value never count
    }

    // The file at `path` reads as expected and is written back unchanged.
    void Check(const QString& path) const
    {
        const QByteArray written = ReadBytes(path);
        ProfileFile reread(path);
        FUZZ_REQUIRE(reread.Load());
        FUZZ_REQUIRE(reread.ToBytes() == written);
        for (const Entry& entry : entries_) {
            const std::optional<QString> got = reread.Value(entry.key.section, entry.key.key);
            if (got != entry.value)
                std::fprintf(stderr, "[%s] %s: expected %s, read %s\n", Shown(entry.key.section).constData(),
                             Shown(entry.key.key).constData(), Shown(entry.value).constData(), Shown(got).constData());
            FUZZ_REQUIRE(got == entry.value);
        }
    }

private:
    struct Entry {
        Key key;
        std::optional<QString> value;
    };
    std::vector<Entry> entries_;
};

// The input reads as a file; its bytes also choose what to set, so that a
// mutation of the file varies the writes too.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    const QString& From(const QStringList& list) { return list[Byte() % list.size()]; }
    QString Number()
    {
        const int high = Byte();
        return QString::number(high * 256 + Byte());
    }
    // A slice of the input as a value: whatever the fuzzer found there.
    QString Slice()
    {
        const size_t from = Byte() % (size_ + 1), length = Byte() % 32;
        return QString::fromUtf8(reinterpret_cast<const char*>(data_) + from,
                                 static_cast<qsizetype>(std::min(length, size_ - from)));
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

}  // namespace

void FuzzSetUp(int&, char**) {}

std::vector<GeneratedInput> GeneratedInputs()
{
    return {
        // Lone line ends become CR LF: a save would take the file past the limit.
        {"lone-line-ends-at-the-limit", QByteArray(ProfileFile::MaxFileBytes, '\n')},
        {"one-byte-over-the-limit", QByteArray(ProfileFile::MaxFileBytes + 1, 'x')},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ScratchFolder().filePath("profile.txt");
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WriteBytes(path, original);

    ProfileFile file(path);
    if (!file.Load()) {
        // Refused to read: refused to write too, and the file stays as it was.
        FUZZ_REQUIRE(!ProfileFile::WriteValue(path, "Main", "Type", "x"));
        FUZZ_REQUIRE(ReadBytes(path) == original);
        return 0;
    }
    Expected expected(file);

    // Plain keys set together and saved in one step, as a settings file is.
    Choices choose(data, size);
    for (int i = 0; i < 8 && !choose.Empty(); ++i) {
        const Key set{choose.From(Sections), choose.From(PlainKeys)};
        const QString value = choose.Number();
        file.SetValue(set.section, set.key, value);
        expected.Set(set, value);
    }
    if (!file.Save()) {
        FUZZ_REQUIRE(ReadBytes(path) == original);
        return 0;
    }
    expected.Check(path);

    // Then single writes, refused or read back. A byte below 0x80 (as in
    // text) chooses a write the program itself makes; above, an awkward key,
    // value or both.
    for (int i = 0; i < 2 && !choose.Empty(); ++i) {
        const uint8_t how = choose.Byte();
        const bool awkward = how & 0x80;
        const Key set{choose.From(Sections), choose.From(awkward && how & 1 ? AwkwardKeys : PlainKeys)};
        const QString value = !awkward ? choose.Number() : how & 2 ? choose.Slice() : choose.From(AwkwardValues);
        const QByteArray before = ReadBytes(path);
        if (!ProfileFile::WriteValue(path, set.section, set.key, value)) {
            FUZZ_REQUIRE(ReadBytes(path) == before);
            continue;
        }
        expected.Set(set, value);
        expected.Check(path);
    }
    return 0;
}
