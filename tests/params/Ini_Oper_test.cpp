/*
 * Tests the key=value reader and writer, which work on the file named by the global IniFileName
 * and on IniSection as the default section. SetUp points both at a temporary settings.txt and
 * swaps in a beep handler that counts beeps, and TearDown restores the previous handler. IniBatch
 * holds writes back until Commit, and IniSnapshot answers reads from one reading of the file.
 */
#include "params/Ini_Oper.h"
#include "platform/Program.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ini_Oper;

namespace {

class IniOperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniFileName = dir.filePath("settings.txt");
        IniSection = "Main";
        // Keeps the previous handler so TearDown can put it back after each test.
        previousBeep = Program::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override { Program::SetBeepHandler(previousBeep); }

    QTemporaryDir dir;
    Program::BeepHandler previousBeep;
    int beeps = 0;
};

}  // namespace

TEST_F(IniOperTest, AnEmptySectionStandsForTheDefaultOneAndTheCallerLearnsIt)
{
    QString section;
    // An empty section argument means the default section, and its name is written back into the
    // caller's variable.
    WriteIniValue("Type", "QVN-426ZT", section);
    EXPECT_EQ(section, "Main");
    WriteIniValue("Music0.0", 10);
    QString other = "Other";
    WriteIniValue("Music0.0", -3, other);

    section.clear();
    // Key lookup ignores case: "type" finds the key written as "Type".
    EXPECT_EQ(ReadIniValue("type", section, "NULL"), "QVN-426ZT");
    EXPECT_EQ(section, "Main");
    EXPECT_EQ(ReadIniValue("Music0.0", "0"), "10");
    EXPECT_EQ(ReadIniValue("Music0.0", other, "0"), "-3");
    EXPECT_EQ(beeps, 0);
}

TEST_F(IniOperTest, MissingKeysGiveTheDefaultButEmptyValuesDoNot)
{
    // With no file at all, the default comes back.
    EXPECT_EQ(ReadIniValue("Type", "NULL"), "NULL");  // no file at all
    QFile f(IniFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Main]\r\nEX=\r\n");
    f.close();
    // A key that is present but empty gives "", not the default.
    EXPECT_EQ(ReadIniValue("EX", "0"), "");
    EXPECT_EQ(ReadIniValue("MUTE", "0"), "0");
}

TEST_F(IniOperTest, AWriteThatCannotBeDoneBeeps)
{
    // A folder cannot be written as a file, so the write fails.
    IniFileName = dir.path();  // a folder
    WriteIniValue("EX", 1);
    EXPECT_EQ(beeps, 1);
}

TEST_F(IniOperTest, ABatchWritesOnceAtCommit)
{
    WriteIniValue("Foreign", "kept");
    {
        IniBatch batch;
        WriteIniValue("A", 1);
        WriteIniValue("B", 2);
        // Writes in an open batch are not yet in the file.
        EXPECT_EQ(ReadIniValue("A", "missing"), "missing");
        ASSERT_TRUE(batch.Commit()) << ::testing::PrintToString(batch.Failure());
    }
    EXPECT_EQ(ReadIniValue("A", ""), "1");
    EXPECT_EQ(ReadIniValue("B", ""), "2");
    // Commit keeps the keys that the batch did not set.
    EXPECT_EQ(ReadIniValue("Foreign", ""), "kept");

    {
        IniBatch abandoned;
        WriteIniValue("A", 5);
    }
    EXPECT_EQ(ReadIniValue("A", ""), "1");
    WriteIniValue("A", 6);  // after the batch, writes go straight to the file again
    EXPECT_EQ(ReadIniValue("A", ""), "6");
}

TEST_F(IniOperTest, AFailedBatchReportsWhyWithoutBeeping)
{
    IniFileName = dir.path();
    IniBatch batch;
    WriteIniValue("A", 1);
    EXPECT_FALSE(batch.Commit());
    // Failure() gives the reason. Unlike a direct write that fails, a failed batch does not beep.
    EXPECT_TRUE(batch.Failure());
    EXPECT_EQ(beeps, 0);
}

// A value the file could not give back as written fails the whole batch,
// the keys set around it included: the file stays as it was, byte for byte.
TEST_F(IniOperTest, ABatchHoldingAValueThatCannotBeReadBackWritesNothing)
{
    const QByteArray before = "[Main]\r\nType=QVN-426ZT\r\nA=0\r\n";
    {
        QFile f(IniFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    IniBatch batch;
    WriteIniValue("A", 1);
    // A newline followed by a section header would read back as a different section, so this value
    // cannot be returned as written.
    WriteIniValue("B", "1\n[Other]");
    WriteIniValue("C", 3);
    // The refusal is already known before Commit.
    EXPECT_EQ(batch.Refusal(), FileFailure{FileFailure::CannotReadBack});
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(batch.Failure(), FileFailure{FileFailure::CannotReadBack});
    QFile f(IniFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(beeps, 0);
}

TEST_F(IniOperTest, ASnapshotReadsTheFileOnceAndAnswersFromIt)
{
    WriteIniValue("A", 1);
    {
        const IniSnapshot snapshot;
        ASSERT_TRUE(snapshot.Readable());
        WriteIniValue("A", 2);  // another writer, after the file was read
        // Reads while a snapshot exists come from its copy, made before the later write. After the
        // snapshot is gone, reads go to the file again.
        EXPECT_EQ(ReadIniValue("A", "missing"), "1");
        EXPECT_EQ(ReadIniValue("B", "missing"), "missing");
    }
    EXPECT_EQ(ReadIniValue("A", "missing"), "2");
}
