// The profile file reads any bytes without harm, and whatever it writes it
// reads back: the keys set come back as set, the keys it did not touch keep
// their values, and the file read back is written out unchanged.
#include "platform/ProfileFile.h"
#include "tests/fuzz/FuzzFile.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

const QStringList Sections{"Main", "main ", "Other", "[x", ""};
const QStringList Keys{"Type", "Music0.0", "VOL2.2", "note", " MUTE ", "a=b"};

}  // namespace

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

    // Set a few keys, chosen by the input, to values that read back as given.
    struct Set {
        QString section, key, value;
    };
    QVector<Set> sets;
    for (size_t i = 0; i + 1 < size && sets.size() < 8; i += 7) {
        const QString section = Sections[data[i] % Sections.size()];
        const QString key = Keys[data[i + 1] % Keys.size()];
        if (section.trimmed().isEmpty() || key.contains('='))
            continue;  // not names the program ever writes
        sets.append({section, key, QString::number(data[i] * 256 + data[i + 1])});
    }
    QVector<std::optional<QString>> untouched;
    for (const QString& section : Sections)
        for (const QString& key : Keys)
            untouched.append(file.Value(section, key));
    for (const Set& set : sets)
        file.SetValue(set.section, set.key, set.value);
    if (!file.Save()) {
        FUZZ_REQUIRE(ReadBytes(path) == original);
        return 0;
    }

    const QByteArray written = ReadBytes(path);
    ProfileFile reread(path);
    FUZZ_REQUIRE(reread.Load());
    FUZZ_REQUIRE(reread.ToBytes() == written);
    int n = 0;
    for (const QString& section : Sections)
        for (const QString& key : Keys) {
            std::optional<QString> expected = untouched[n++];
            for (const Set& set : sets)
                if (set.section.trimmed().compare(section.trimmed(), Qt::CaseInsensitive) == 0 &&
                    set.key.trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                    expected = set.value;
            FUZZ_REQUIRE(reread.Value(section, key) == expected);
        }
    return 0;
}
