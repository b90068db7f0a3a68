// The profile file held against a model of its rules (IniModel.h). An input
// is a file, and after its first NUL byte, if any, the writes to make: fields
// separated by the byte 0x01, three to a write (section, key, value; UTF-8,
// a value may hold any byte). All writes but the last are set together and
// saved in one step, as SAVE does; the last is then written on its own.
//
// - The file loads exactly when the model takes it, and then every key reads
//   as the model reads it.
// - A set is refused exactly when the model could not give it back (a line
//   break, quotes around the value, a key that reads as a note or a section,
//   ...), and a save succeeds exactly when the file loaded and the result
//   stays within the size limit.
// - After a save the file holds what the model writes (every line not set kept
//   byte for byte, CR LF line ends) and reads back as set, and its folder holds
//   nothing else; after a refused one the file is as it was.
#include "platform/ProfileFile.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/IniModel.h"

#include <optional>

namespace {

// A name or value as a failure report shows it, line breaks made visible.
QByteArray Shown(const std::optional<QString>& text)
{
    if (!text)
        return "(none)";
    return '"' + text->toUtf8().replace('\r', "\\r").replace('\n', "\\n").replace('\0', "\\0") + '"';
}

struct Write {
    QString section, key, value;
};

// The writes an input asks for after its file; a few are enough to meet
// every rule, and many would only slow the runs.
std::vector<Write> WritesOf(const QByteArray& script)
{
    constexpr int MaxWrites = 12;
    const QList<QByteArray> fields = script.split('\x01');
    std::vector<Write> writes;
    for (qsizetype i = 0; i < fields.size() && writes.size() < MaxWrites; i += 3)
        writes.push_back({QString::fromUtf8(fields[i]), QString::fromUtf8(fields.value(i + 1)),
                          QString::fromUtf8(fields.value(i + 2))});
    return writes;
}

// What `file` reads for the key is what the model reads.
void RequireReadsAsModel(const ProfileFile& file, const IniModel& model, const QString& section, const QString& key)
{
    const std::optional<QString> got = file.Value(section, key), expected = model.Value(section, key);
    if (got != expected)
        std::fprintf(stderr, "[%s] %s: expected %s, read %s\n", Shown(section).constData(), Shown(key).constData(),
                     Shown(expected).constData(), Shown(got).constData());
    FUZZ_REQUIRE(got == expected);
}

void RequireReadsAsModel(const ProfileFile& file, const IniModel& model, const std::vector<Write>& writes)
{
    model.ForEachKey([&](const QString& section, const QString& key, const QString&) {
        RequireReadsAsModel(file, model, section, key);
    });
    for (const Write& write : writes)
        RequireReadsAsModel(file, model, write.section, write.key);
}

void RequireSetAsModel(bool set, bool modelSet, const Write& write)
{
    if (set != modelSet)
        std::fprintf(stderr, "[%s] %s = %s: %s, but the model %s it\n", Shown(write.section).constData(),
                     Shown(write.key).constData(), Shown(write.value).constData(), set ? "set" : "refused",
                     modelSet ? "sets" : "refuses");
    FUZZ_REQUIRE(set == modelSet);
}

// After a save, or a refused one: the file holds `bytes` and is alone in
// its folder. A saved file reads back as the model has it.
void RequireFile(const QString& path, const QByteArray& bytes, const IniModel* saved, const std::vector<Write>& writes)
{
    FUZZ_REQUIRE(ReadBytes(path) == bytes);
    FUZZ_REQUIRE(AloneInFolder(path));
    if (!saved)
        return;
    FUZZ_REQUIRE(IniModel(bytes).SameKeys(*saved));
    ProfileFile reread(path);
    FUZZ_REQUIRE(reread.Load());
    RequireReadsAsModel(reread, *saved, writes);
}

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
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray original = split < 0 ? input : input.left(split);
    const std::vector<Write> writes = split < 0 ? std::vector<Write>() : WritesOf(input.mid(split + 1));
    WriteBytes(path, original);

    ProfileFile file(path);
    if (!IniModel::Loads(original)) {
        // Refused to read: refused to write too, and the file stays as it was.
        FUZZ_REQUIRE(!file.Load());
        FUZZ_REQUIRE(!ProfileFile::WriteValue(path, "Main", "Type", "x"));
        RequireFile(path, original, nullptr, writes);
        return 0;
    }
    FUZZ_REQUIRE(file.Load());
    IniModel model(original);
    RequireReadsAsModel(file, model, writes);

    // All writes but the last set together and saved in one step.
    const size_t together = writes.empty() ? 0 : writes.size() - 1;
    for (size_t i = 0; i < together; ++i) {
        const Write& write = writes[i];
        RequireSetAsModel(file.SetValue(write.section, write.key, write.value),
                          model.Set(write.section, write.key, write.value), write);
    }
    const QByteArray expected = model.Bytes();
    const bool fits = expected.size() <= ProfileFile::MaxFileBytes;
    FUZZ_REQUIRE(file.Save() == fits);
    RequireFile(path, fits ? expected : original, fits ? &model : nullptr, writes);
    if (writes.empty())
        return 0;

    // The last one written on its own: load, set, save.
    const Write& write = writes.back();
    const QByteArray before = fits ? expected : original;
    IniModel after(before);
    const bool set = after.Set(write.section, write.key, write.value);
    const QByteArray written = after.Bytes();
    const bool saves = set && written.size() <= ProfileFile::MaxFileBytes;
    RequireSetAsModel(ProfileFile::WriteValue(path, write.section, write.key, write.value), saves, write);
    RequireFile(path, saves ? written : before, saves ? &after : nullptr, writes);
    return 0;
}
