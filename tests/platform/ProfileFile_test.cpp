#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    void WriteRaw(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadRaw(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    QString path = PathOf(QStringLiteral("settings.txt"));
};

}  // namespace

TEST_F(ProfileFileTest, NamesMatchWithoutCaseAndBlanksDoNotCount)
{
    WriteRaw(path, "  [ Main ]  \n  Music0.0 =  12  \nEmpty=\nQuoted = \"a b\" \n[Other]\nMusic0.0=99\n");
    EXPECT_EQ(ProfileFile::ReadValue(path, "main", "MUSIC0.0"), QStringLiteral("12"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "MAIN ", " music0.0"), QStringLiteral("12"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "Empty"), QString());
    EXPECT_TRUE(ProfileFile::ReadValue(path, "Main", "Empty").has_value());
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "Quoted"), QStringLiteral("a b"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Other", "Music0.0"), QStringLiteral("99"));
    EXPECT_FALSE(ProfileFile::ReadValue(path, "Main", "Missing").has_value());
    EXPECT_FALSE(ProfileFile::ReadValue(path, "Nowhere", "Music0.0").has_value());
    EXPECT_FALSE(ProfileFile::ReadValue(PathOf("absent.txt"), "Main", "Music0.0").has_value());
}

TEST_F(ProfileFileTest, ReadsLfAndCrLfAlike)
{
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
    file.SetValue("Main", "MUTE", "1");
    file.SetValue("Main", "LOCK", "0");
    ASSERT_TRUE(file.Save()) << file.ErrorString().toStdString();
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
    for (const QString& target : {PathOf("folder.txt"), throughFile}) {
        ProfileFile file(target);
        file.Load();
        file.SetValue("Main", "A", "2");
        EXPECT_FALSE(file.Save()) << target.toStdString();
        EXPECT_FALSE(file.ErrorString().isEmpty());
        QString error;
        EXPECT_FALSE(ProfileFile::WriteValue(target, "Main", "A", "2", &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nA=1\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.txt"});  // no temporary file left
}

TEST_F(ProfileFileTest, ManyKeysAreOneReplace)
{
    WriteRaw(path, "[Main]\r\nOld=1\r\n");
    ProfileFile file(path);
    ASSERT_TRUE(file.Load());
    for (int i = 0; i < 200; ++i)
        file.SetValue("Main", QStringLiteral("K%1").arg(i), QString::number(i));
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nOld=1\r\n"));  // nothing written until Save
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "K199"), QStringLiteral("199"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "Old"), QStringLiteral("1"));
}

TEST_F(ProfileFileTest, ReadsCrOnlyLinesAndSavesThemAsCrLf)
{
    WriteRaw(path, "[Main]\rA=1\r\rB=2\r");
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "A"), QStringLiteral("1"));
    EXPECT_EQ(ProfileFile::ReadValue(path, "Main", "B"), QStringLiteral("2"));
    ASSERT_TRUE(ProfileFile::WriteValue(path, "Main", "A", "3"));
    EXPECT_EQ(ReadRaw(path), QByteArray("[Main]\r\nA=3\r\n\r\nB=2\r\n"));
}

TEST_F(ProfileFileTest, AUtf16FileIsRefusedAndNeverWrittenOver)
{
    const QByteArray utf16("\xFF\xFE[\0M\0a\0i\0n\0]\0\r\0\n\0A\0=\0001\0\r\0\n\0", 24);
    WriteRaw(path, utf16);
    ProfileFile file(path);
    EXPECT_FALSE(file.Load());
    EXPECT_FALSE(file.ErrorString().isEmpty());
    EXPECT_FALSE(ProfileFile::WriteValue(path, "Main", "B", "2"));
    EXPECT_EQ(ReadRaw(path), utf16);
}
