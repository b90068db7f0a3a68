/*
 * Tests ProfileFile, which reads and writes section-and-key settings files. An instance is used as
 * Load, any number of SetValue calls and then Save, with nothing written before Save. Failure
 * holds the last FileFailure, and SaveRefusal judges a save without writing. The static ReadValue
 * and WriteValue each do a whole load, or load and save, in one call. The cases cover the format
 * rules, the MaxFileBytes limit on load and on save, and refusal of anything but a regular file or
 * of a file holding a NUL byte. They also check that a refused or failed save leaves the old bytes
 * in place and no temporary file behind.
 */
#include "platform/ProfileFile.h"
#include "support/BoundSocket.h"
#include "support/QtPrinters.h"
#include "support/UnblockedFifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

// Each test gets a fresh temporary folder, removed when the test ends, with `path` naming
// settings.txt inside it.
class ProfileFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    void WriteRaw(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A failed ASSERT here returns only from WriteRaw, so the test carries on and reports its
        // own failures after it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadRaw(const QString& path)
    {
        QFile f(path);
        // A marker instead of empty bytes, so an unreadable file never compares equal to an empty
        // expectation.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    // Declared after `dir`, so PathOf runs on a folder that is already constructed.
    QString path = PathOf(QStringLiteral("settings.txt"));
};

}  // namespace

TEST_F(ProfileFileTest, NamesMatchWithoutCaseAndBlanksDoNotCount)
{
    // Blanks around brackets, names and values are trimmed. The second section has its own
    // Music0.0, so look-ups stay within one section.
    WriteRaw(path, "  [ Main ]  \n  Music0.0 =  12  \nEmpty=\nQuoted = \"a b\" \n[Other]\nMusic0.0=99\n");
    EXPECT_EQ(ProfileFile::ReadValue(path, "main", "MUSIC0.0"), QStringLiteral("12"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "MAIN ", " music0.0"), QStringLiteral("12"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "Empty"), QString());
    // An empty value is present as an empty string, unlike a missing key, which gives no value at
    // all.
    EXPECT_TRUE(ProfileFile::ReadValue(path, "Main", "Empty").has_value());
    // Surrounding double quotes are removed, and the blank between them is kept.
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "Quoted"), QStringLiteral("a b"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Other", "Music0.0"), QStringLiteral("99"));
    EXPECT_FALSE(ProfileFile::ReadValue(path, "Main", "Missing").has_value());
    EXPECT_FALSE(ProfileFile::ReadValue(path, "Nowhere", "Music0.0").has_value());
    // A file that does not exist gives no value rather than an error.
    EXPECT_FALSE(ProfileFile::ReadValue(PathOf("absent.txt"), "Main", "Music0.0").has_value());
}

TEST_F(ProfileFileTest, ReadsLfAndCrLfAlike)
{
    // The last line is read even without a line end.
    WriteRaw(path, "[Main]\r\nA=1\r\nB=2\nC=3");
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "A"), QStringLiteral("1"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "B"), QStringLiteral("2"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "C"), QStringLiteral("3"));
}

TEST_F(ProfileFileTest, CreatesAMissingFileAndSectionWithCrLfLines)
{
    ASSERT_TRUE(ProfileFile::WriteValue(path, "Main", "Type", "QVN-426ZT"));
    ASSERT_TRUE(ProfileFile::WriteValue(path, "Main", "EX", "1"));
    ASSERT_TRUE(ProfileFile::WriteValue(path, "Extra", "A", "2"));
    // Each new section is added at the end of the file, and every written line ends in CR LF.
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nType=QVN-426ZT\r\nEX=1\r\n[Extra]\r\nA=2\r\n"));
}

TEST_F(ProfileFileTest, ReplacesInPlaceAddsAtTheEndOfTheSectionAndKeepsEveryOtherLine)
{
    const QByteArray before =
        "; written by hand\n"
        "[main]\n"
        "mute = 0\n"
        "Foreign=keep me\n"
        "\n"
        "[Other]\n"
        "MUTE=5\n"
        "not a key line\n";
    WriteRaw(path, before);
    ProfileFile file(path);
    ASSERT_TRUE(file.Load());
    // "mute = 0" under "[main]" is found without regard to case. The line is rewritten whole, with
    // the caller's spelling and no blanks.
    file.SetValue("Main", "MUTE", "1");
    // A new key goes after the section's last line before the blank line that ends it. The
    // comment, the other section's MUTE and the non-key line are kept, and only their line ends
    // change.
    file.SetValue("Main", "LOCK", "0");
    ASSERT_TRUE(file.Save()) << ::testing::PrintToString(file.Failure());
    EXPECT_EQ(ReadRaw(path), QByteArray("; written by hand\r\n"
                                        "[main]\r\n"
                                        "MUTE=1\r\n"
                                        "Foreign=keep me\r\n"
                                        "LOCK=0\r\n"
                                        "\r\n"
                                        "[Other]\r\n"
                                        "MUTE=5\r\n"
                                        "not a key line\r\n"));
}

TEST_F(ProfileFileTest, AFailedSaveLeavesTheOldFileWhole)
{
    // Cases root cannot write either: the path names a folder, or a folder
    // on the way is a regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    WriteRaw(path, "[Main]\r\nA=1\r\n");
    const QString throughFile = path + "/inner.txt";
    // The first target is a folder named like a file. The second runs through settings.txt as
    // though it were a folder.
    for (const QString& target : {PathOf("folder.txt"), throughFile}) {
        ProfileFile file(target);
        // The load's result is ignored on purpose. Save must still fail and set Failure.
        file.Load();
        file.SetValue("Main", "A", "2");
        EXPECT_FALSE(file.Save()) << target.toStdString();
        EXPECT_TRUE(file.Failure());
        FileFailure error;
        EXPECT_FALSE(ProfileFile::WriteValue(target, "Main", "A", "2", &error));
        EXPECT_TRUE(error);
    }
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nA=1\r\n"));
    // QDir::Hidden takes in hidden names, so a temporary file of any name would show up.
    // QDir::Files leaves out the folder.txt folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.txt"});  // no temporary file left
}

TEST_F(ProfileFileTest, ManyKeysAreOneReplace)
{
    WriteRaw(path, "[Main]\r\nOld=1\r\n");
    ProfileFile file(path);
    ASSERT_TRUE(file.Load());
    for (int i = 0; i < 200; ++i)
        file.SetValue("Main", QStringLiteral("K%1").arg(i), QString::number(i));
    // SetValue only changes what is held in memory.
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nOld=1\r\n"));  // nothing written until Save
    // A single Save writes all 200 keys, and the key already in the file survives.
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "K199"), QStringLiteral("199"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "Old"), QStringLiteral("1"));
}

TEST_F(ProfileFileTest, ReadsCrOnlyLinesAndSavesThemAsCrLf)
{
    // A lone CR ends each line here, so "\r\r" holds an empty line between A and B.
    WriteRaw(path, "[Main]\rA=1\r\rB=2\r");
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "A"), QStringLiteral("1"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "B"), QStringLiteral("2"));
    ASSERT_TRUE(ProfileFile::WriteValue(path, "Main", "A", "3"));
    // On save the empty line is kept and every line end becomes CR LF.
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nA=3\r\n\r\nB=2\r\n"));
}

// Whatever a save writes, the next load reads back, however the file began:
// a mark a load passes over must not be dropped by the save that follows, or
// the saved section would hide behind a line the load never reads.
TEST_F(ProfileFileTest, WhatASaveWritesTheNextLoadReadsBackWhateverTheFileBeganWith)
{
    const struct {
        const char* name;
        QByteArray start;
    } cases[] = {
        {"plain", ""},
        {"one UTF-8 mark", "\xEF\xBB\xBF"},
        {"two UTF-8 marks", "\xEF\xBB\xBF\xEF\xBB\xBF"},
        {"UTF-8 mark then a UTF-16 one", "\xEF\xBB\xBF\xFF\xFE"},
    };
    for (const auto& c : cases) {
        const QByteArray before = c.start + "[Main]\r\nType=old\r\nA=1\r\n";
        WriteRaw(path, before);
        ProfileFile file(path);
        ASSERT_TRUE(file.Load()) << c.name;
        file.SetValue("Main", "Type", "new");
        file.SetValue("Main", "B", "2");
        ASSERT_TRUE(file.Save()) << c.name;

        ProfileFile reread(path);
        ASSERT_TRUE(reread.Load()) << c.name << ": " << ::testing::PrintToString(reread.Failure());
        EXPECT_EQ(reread.Value("Main", "Type"), QStringLiteral("new")) << c.name;
        EXPECT_EQ(reread.Value("Main", "B"), QStringLiteral("2")) << c.name;
        // Whatever bytes came before the first section are written back unchanged, ahead of the
        // saved text.
        EXPECT_TRUE(ReadRaw(path).startsWith(c.start)) << c.name;  // the mark is kept as it was
    }
}

// A file within the size limit can grow past it when saved (lone line ends
// become CR LF, keys are added); the next load would refuse what was written.
// A save that ends exactly at the limit is one the next load reads.
TEST_F(ProfileFileTest, ASaveIsRefusedOnlyWhenItWouldOutgrowTheSizeLimit)
{
    // A file that loads, and that setting A=1 (a line of 5 bytes) takes to `saved` bytes.
    const auto growingTo = [](qint64 saved) {
        // `start` is 12 bytes. With the 2-byte line end and the 5 bytes of "A=1\r\n" that SetValue
        // adds, the padding makes the saved file exactly `saved` bytes, and the file before the
        // save is 5 bytes shorter, so it loads.
        const QByteArray start = "[Main]\r\nPad=";
        return start + QByteArray(saved - start.size() - 2 - 5, 'x') + "\r\n";
    };
    const qint64 limit = ProfileFile::MaxFileBytes;
    const struct {
        const char* name;
        QByteArray before;
        bool saved;
    } cases[] = {
        {"ending exactly at the limit", growingTo(limit), true},
        {"one byte past the limit", growingTo(limit + 1), false},
        {"lone line ends that become CR LF", QByteArray(limit, '\n'), false},
    };
    for (const auto& c : cases) {
        WriteRaw(path, c.before);
        ProfileFile file(path);
        ASSERT_TRUE(file.Load()) << c.name;
        file.SetValue("Main", "A", "1");
        // A default FileFailure means no failure. It is also what counts as false when a
        // FileFailure is tested as a bool.
        const FileFailure refusal = c.saved ? FileFailure{} : FileFailure{FileFailure::WouldOutgrow};
        EXPECT_EQ(file.SaveRefusal(), refusal) << c.name;  // judged before writing
        EXPECT_EQ(file.Save(), c.saved) << c.name;
        // Save records the same refusal that SaveRefusal predicted.
        EXPECT_EQ(file.Failure(), refusal) << c.name;
        if (!c.saved) {
            EXPECT_EQ(ReadRaw(path), c.before) << c.name;
            continue;
        }
        // A save ending exactly at the limit is written, and the reread below shows it loads.
        EXPECT_EQ(ReadRaw(path).size(), limit) << c.name;
        ProfileFile reread(path);
        ASSERT_TRUE(reread.Load()) << c.name << ": " << ::testing::PrintToString(reread.Failure());
        EXPECT_EQ(reread.Value("Main", "A"), QStringLiteral("1")) << c.name;
    }
}

// A load takes a file up to the limit to the byte, and refuses one byte more
// rather than read part of it.
TEST_F(ProfileFileTest, ALoadTakesAFileUpToTheSizeLimitAndNoMore)
{
    // `start` is 10 bytes and the line end 2, so each file is exactly `size` bytes long.
    const QByteArray start = "[Main]\r\nA=";
    for (const qint64 size : {ProfileFile::MaxFileBytes, ProfileFile::MaxFileBytes + 1}) {
        const QByteArray value(size - start.size() - 2, 'x');
        WriteRaw(path, start + value + "\r\n");
        ProfileFile file(path);
        const bool fits = size <= ProfileFile::MaxFileBytes;
        EXPECT_EQ(file.Load(), fits) << size;
        EXPECT_EQ(file.Failure(), fits ? FileFailure{} : FileFailure{FileFailure::TooLarge}) << size;
        // The file one byte over gives no value at all. Nothing of it is read in part.
        EXPECT_EQ(file.Value("Main", "A"), fits ? std::optional<QString>(QString::fromLatin1(value)) : std::nullopt)
            << size;
    }
}

TEST_F(ProfileFileTest, LookingUpAKeyIsNotThrownOffByLinesAddedBeforeIt)
{
    // "[A]" and "[a]" name the same section without regard to case, and only the first of them is
    // used.
    WriteRaw(path, "[A]\r\nx=1\r\n; note\r\n[B]\r\ny=2\r\n\r\n[a]\r\nx=9\r\n");
    ProfileFile file(path);
    ASSERT_TRUE(file.Load());
    file.SetValue("A", "new1", "n1");
    file.SetValue("C", "z", "3");
    file.SetValue("A", "new2", "n2");
    file.SetValue("B", "y", "5");
    // This lands in the first [A]: "x=1" becomes "X=7", while the later [a] keeps x=9.
    file.SetValue("a", "X", "7");
    // Keys added to A before this call must not shift where B and the duplicate section are found.
    EXPECT_EQ(file.Value("A", "new1"), QStringLiteral("n1"));
    EXPECT_EQ(file.Value("c", "Z"), QStringLiteral("3"));
    EXPECT_EQ(file.Value("A", "x"), QStringLiteral("7"));
    // ToBytes gives the bytes Save would write, without writing them. The new section C comes
    // last, and new1 and new2 follow A's last key in the order they were set.
    EXPECT_EQ(file.ToBytes(), QByteArray("[A]\r\nX=7\r\nnew1=n1\r\nnew2=n2\r\n; note\r\n[B]\r\ny=5\r\n\r\n[a]\r\nx=9\r\n"
                                         "[C]\r\nz=3\r\n"));
}

// Opening a named pipe blocks until a writer comes, and opening a device has
// effects of its own (a serial port raises its control lines). Anything but a
// regular file or a folder is refused without being opened.
TEST_F(ProfileFileTest, ANamedPipeIsRefusedWithoutBeingOpenedAndNeverReplaced)
{
    const QString fifoPath = PathOf("pipe.txt");
    UnblockedFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.created());

    ProfileFile file(fifoPath);
    FileFailure error;
    // Both calls run inside fifo.Run, after which the checks below require that the pipe was
    // neither opened nor blocked on, and that it is still a pipe.
    fifo.Run([&] {
        EXPECT_FALSE(file.Load());
        EXPECT_FALSE(ProfileFile::WriteValue(fifoPath, "Main", "A", "1", &error));
    });
    EXPECT_EQ(file.Failure(), FileFailure{FileFailure::NotARegularFile});
    EXPECT_EQ(error, FileFailure{FileFailure::NotARegularFile});
    EXPECT_FALSE(fifo.blocked());
    EXPECT_FALSE(fifo.opened());
    EXPECT_TRUE(fifo.stillAFifo());
}

TEST_F(ProfileFileTest, ASocketIsNotARegularFile)
{
    const QString socketPath = PathOf("socket.txt");
    const BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());

    ProfileFile file(socketPath);
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Failure(), FileFailure{FileFailure::NotARegularFile});
    FileFailure error;
    EXPECT_FALSE(ProfileFile::WriteValue(socketPath, "Main", "A", "1", &error));
    EXPECT_EQ(error, FileFailure{FileFailure::NotARegularFile});
    // lstat looks at the path itself. It must still be a socket, so WriteValue put no file in its
    // place.
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(socketPath).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

// A settings file never holds a NUL byte. UTF-16 text, known by its mark or
// by a NUL in every other place and none between, is refused with a reason
// that tells how to mend it; any other file holding a NUL is no settings
// file. Either way it is never written over, not even by a load that failed
// and a save that followed.
TEST_F(ProfileFileTest, AFileHoldingANulByteIsRefusedWithItsReasonAndNeverWrittenOver)
{
    // Writes each UTF-16 unit as `width` bytes, low byte first unless bigEndian. For example, a
    // character below 256 with width 2, little-endian, becomes that byte followed by one zero
    // byte. With width 4 it is followed by three zero bytes.
    const auto encoded = [](const char16_t* text, int width, bool bigEndian) {
        QByteArray bytes;
        for (; *text; ++text)
            for (int i = 0; i < width; ++i) {
                const int shift = 8 * (bigEndian ? width - 1 - i : i);
                bytes += char((char32_t(*text) >> shift) & 0xFF);
            }
        return bytes;
    };
    const char16_t* text = u"[Main]\r\nType=QVN-426ZT\r\n";
    const QByteArray utf8 = "[Main]\r\nType=QVN-426ZT\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        // Only the UTF-16 cases get NotText. Every other file holding a NUL gets NotSettings.
        FileFailure::Kind reason;
    } cases[] = {
        {"UTF-16LE with its mark", encoded(u"\uFEFF[Main]\r\nA=1\r\n", 2, false), FileFailure::NotText},
        {"UTF-16BE with its mark", encoded(u"\uFEFF[Main]\r\nA=1\r\n", 2, true), FileFailure::NotText},
        {"UTF-16LE without a mark", encoded(text, 2, false), FileFailure::NotText},
        {"UTF-16BE without a mark", encoded(text, 2, true), FileFailure::NotText},
        {"UTF-16LE mark, Chinese text without NULs", encoded(u"\uFEFF\u8BBE\u7F6E", 2, false), FileFailure::NotText},
        {"UTF-32LE with its mark", encoded(u"\uFEFF[Main]\r\nA=1\r\n", 4, false), FileFailure::NotSettings},
        {"UTF-32BE with its mark", encoded(u"\uFEFF[Main]\r\nA=1\r\n", 4, true), FileFailure::NotSettings},
        {"UTF-32LE without a mark", encoded(text, 4, false), FileFailure::NotSettings},
        {"UTF-32BE without a mark", encoded(text, 4, true), FileFailure::NotSettings},
        {"one NUL in a value", QByteArray("[Main]\r\nA=1\0002\r\n", 15), FileFailure::NotSettings},
        {"UTF-8 with a NUL at its end", utf8 + '\0', FileFailure::NotSettings},
        {"UTF-8 of even length with a NUL at its end", utf8 + "x" + '\0', FileFailure::NotSettings},
        {"a lone NUL", QByteArray(1, '\0'), FileFailure::NotSettings},
        {"NULs only", QByteArray(8, '\0'), FileFailure::NotSettings},
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), FileFailure::NotSettings},
    };
    for (const auto& c : cases) {
        WriteRaw(path, c.bytes);
        ProfileFile file(path);
        EXPECT_FALSE(file.Load()) << c.name;
        EXPECT_EQ(file.Failure(), FileFailure{c.reason}) << c.name;
        // SetValue still works after a failed load, but the load's reason stays on as the save
        // refusal, so Save never writes.
        file.SetValue("Main", "B", "2");
        EXPECT_EQ(file.SaveRefusal(), FileFailure{c.reason}) << c.name;
        EXPECT_FALSE(file.Save()) << c.name;
        EXPECT_EQ(file.Failure(), FileFailure{c.reason}) << c.name;
        FileFailure error;
        EXPECT_FALSE(ProfileFile::WriteValue(path, "Main", "B", "2", &error)) << c.name;
        EXPECT_EQ(error, FileFailure{c.reason}) << c.name;
        // Neither the instance nor the static WriteValue touched the file.
        EXPECT_EQ(ReadRaw(path), c.bytes) << c.name;
    }
}

// What a save writes, the next load reads back: a name or value the reader
// would read otherwise is refused, and the file is left as it was.
TEST_F(ProfileFileTest, ANameOrValueThatWouldNotReadBackIsRefused)
{
    struct Entry {
        const char* name;
        QString section, key, value;
    };
    // Each of these entries would read back differently. Line breaks and NULs would split or cut a
    // line, and surrounding quotes would be stripped. A lone surrogate has no encoding of its own.
    // These key starts and characters would make the line read as a comment, a section or a split
    // at a different '='.
    const Entry refused[] = {
        {"LF in a value", "Main", "A", "1\n[Other]"},
        {"CR in a value", "Main", "A", "1\rB=2"},
        {"NUL in a value", "Main", "A", QString::fromUtf8("1\0002", 3)},
        {"value in double quotes", "Main", "A", "\"x\""},
        {"value in single quotes", "Main", "A", "'x'"},
        {"empty quotes", "Main", "A", "\"\""},
        {"lone surrogate", "Main", "A", QString(QChar(0xD800))},
        {"= in a key", "Main", "a=b", "1"},
        {"key beginning with ;", "Main", ";A", "1"},
        {"key beginning with [", "Main", "[A", "1"},
        {"key beginning with [ after blanks", "Main", "  [A", "1"},
        {"empty key", "Main", "", "1"},
        {"blank key", "Main", "   ", "1"},
        {"LF in a key", "Main", "A\nB", "1"},
        {"] in a section", "Ma]in", "A", "1"},
        {"LF in a section", "Ma\nin", "A", "1"},
    };
    const QByteArray before = "[Main]\r\nA=0\r\n";
    for (const auto& c : refused) {
        WriteRaw(path, before);
        ProfileFile file(path);
        ASSERT_TRUE(file.Load());
        // A refused SetValue returns false, sets CannotReadBack and leaves the held bytes as they
        // were.
        EXPECT_FALSE(file.SetValue(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(file.Failure(), FileFailure{FileFailure::CannotReadBack}) << c.name;
        EXPECT_EQ(file.ToBytes(), before) << c.name;
        FileFailure error;
        EXPECT_FALSE(ProfileFile::WriteValue(path, c.section, c.key, c.value, &error)) << c.name;
        EXPECT_EQ(error, FileFailure{FileFailure::CannotReadBack}) << c.name;
        EXPECT_EQ(ReadRaw(path), before) << c.name;
    }

    // These read back as written, for example "x=y" as a value because only a key may not hold
    // '='. They are written one after another into the same file.
    const Entry kept[] = {
        {"= in a value", "Main", "A", "x=y"},
        {"value beginning with ; or [", "Main", "A", ";[x]"},
        {"one quote", "Main", "A", "\"x"},
        {"quotes inside", "Main", "A", "a \"b\" c"},
        {"] in a key", "Main", "a]b", "1"},
        {"; inside a key", "Main", "a;b", "1"},
        {"[ beginning a section", "[x", "A", "1"},
        {"beyond the BMP", "Main", "\U0001F3A4", "\U0001F600"},
    };
    for (const auto& c : kept) {
        ASSERT_TRUE(ProfileFile::WriteValue(path, c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(ProfileFile::ReadValue(path, c.section, c.key), c.value) << c.name;
    }
}

TEST_F(ProfileFileTest, AFolderIsRefusedWithAReason)
{
    // A folder is refused with the errno reason EISDIR, not with NotARegularFile as a pipe or
    // socket is.
    ProfileFile file(dir.path());
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.Failure(), FileFailure::FromErrno(EISDIR));
}
