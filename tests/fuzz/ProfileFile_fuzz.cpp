// The profile file held against a model of its rules (IniModel.h). An input
// is a file, and after its first NUL byte that no 0x10 escapes, if any, the
// writes to make: fields separated by the byte 0x01, three to a write
// (section, key, value; UTF-8, a value may hold any byte). In the file 0x10
// takes the byte after it as it stands, so that a file may hold NULs (0x10
// 0x00) and the byte 0x10 itself (0x10 0x10). All writes but the last are set
// together and saved in one step, as SAVE does; the last is then written on
// its own.
//
// - The file loads exactly when the model takes it, and then every key reads
//   as the model reads it; a file it refuses is refused for the model's
//   reason (too large, UTF-16, or a NUL that makes it no text), by the load
//   and by a write alike.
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

// An input's file, and its writes if it has any.
struct Input {
    QByteArray file;
    std::optional<QByteArray> writes;
};

Input Split(const QByteArray& bytes)
{
    Input input;
    input.file.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x10' && i + 1 < bytes.size()) {
            input.file += bytes[++i];
        } else if (c == '\0') {
            input.writes = bytes.mid(i + 1);
            break;
        } else {
            input.file += c;
        }
    }
    return input;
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
    const Input input = Split(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QByteArray& original = input.file;
    const std::vector<Write> writes = input.writes ? WritesOf(*input.writes) : std::vector<Write>();
    WriteBytes(path, original);

    ProfileFile file(path);
    if (const FileFailure::Kind refusal = IniModel::Refusal(original)) {
        // Refused to read: refused to write too, for the same reason, and
        // the file stays as it was.
        FUZZ_REQUIRE(!file.Load());
        if (file.Failure().kind != refusal)
            std::fprintf(stderr, "refused as %d, the model refuses it as %d\n", int(file.Failure().kind),
                         int(refusal));
        FUZZ_REQUIRE(file.Failure().kind == refusal);
        FileFailure written;
        FUZZ_REQUIRE(!ProfileFile::WriteValue(path, "Main", "Type", "x", &written));
        FUZZ_REQUIRE(written.kind == refusal);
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
