#include "platform/AtomicFile.h"
#include "platform/SaveCopy.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>

namespace {

// The calls of a file system that lacks unnamed files or locks, on one that
// has them: the real calls, but for the failures asked for.
class LackingCalls : public SaveCopy::Calls {
public:
    int OpenUnnamed(int folder, int flags, mode_t mode) override
    {
        if (!unnamedFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return Calls::OpenUnnamed(folder, flags, mode);
    }
    int Lock(int fd, int operation) override
    {
        ++locks;
        if (lockError != 0 && lockFailures != 0) {
            if (lockFailures > 0)
                --lockFailures;
            errno = lockError;
            return -1;
        }
        return Calls::Lock(fd, operation);
    }

    bool unnamedFiles = true;
    int lockError = 0;     // what a failing lock gives
    int lockFailures = 0;  // how many locks fail from now on; -1: all of them
    int locks = 0;
};

QByteArray ReadRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct LockCase {
    const char* name;
    int error;
    int failures;  // per save; -1: every lock
};

const LockCase lockCases[] = {
    {"LocksWork", 0, 0},
    {"NoLocksENOLCK", ENOLCK, -1},
    {"NoLocksEOPNOTSUPP", EOPNOTSUPP, -1},
    {"NoLocksEINVAL", EINVAL, -1},
    {"LockInterruptedOnce", EINTR, 1},
    {"LockHeldOnce", EWOULDBLOCK, 1},
};

class SaveCopyTest : public ::testing::TestWithParam<std::tuple<bool, LockCase>> {
protected:
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace

// Some network and FUSE file systems have no unnamed files or no locks. A
// save there writes the file as anywhere else and leaves no copy behind.
TEST_P(SaveCopyTest, ASaveWritesTheFileAndLeavesNothingBehind)
{
    const auto& [unnamedFiles, c] = GetParam();
    LackingCalls calls;
    calls.unnamedFiles = unnamedFiles;
    calls.lockError = c.error;
    const SaveCopy::ScopedCalls installed(&calls);
    const QString path = dir.filePath("a.txt");
    for (const QByteArray& bytes : {QByteArray("new"), QByteArray("replaced")}) {
        calls.lockFailures = c.failures;
        FileFailure error;
        EXPECT_TRUE(ReplaceFile(path, bytes, &error)) << bytes.constData() << ": " << ::testing::PrintToString(error);
        EXPECT_EQ(ReadRaw(path), bytes);
        EXPECT_EQ(Entries(), QStringList{"a.txt"}) << bytes.constData();
    }
    EXPECT_GT(calls.locks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, SaveCopyTest, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(lockCases)),
    [](const ::testing::TestParamInfo<SaveCopyTest::ParamType>& info) {
        return std::string(std::get<0>(info.param) ? "Unnamed" : "NoUnnamed") + std::get<1>(info.param).name;
    });

// A copy that cannot be locked for good, or whose writing fails (a full
// disk, the limit on file sizes), fails the save and goes with it, named or
// unnamed: the old file stays as it was, alone.
TEST(SaveCopy, ACopyThatCannotBeLockedOrWrittenFailsTheSaveAndLeavesNothing)
{
    enum Cause { LockFails, FileSizeLimited, DiskFull };
    const struct {
        const char* name;
        Cause cause;
        int error;
    } cases[] = {
        {"lock out of memory", LockFails, ENOMEM},
        {"lock held for good", LockFails, EWOULDBLOCK},
        {"past the limit on file sizes", FileSizeLimited, EFBIG},
        {"disk full", DiskFull, ENOSPC},  // last, as it needs root: without, the test ends there
    };
    for (const auto& c : cases) {
        for (const bool unnamedFiles : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (unnamedFiles ? ", unnamed files" : ", no unnamed files"));
            QTemporaryDir dir;
            const QString folder = dir.filePath("in");
            ASSERT_TRUE(QDir().mkdir(folder));
            std::optional<SmallDisk> disk;
            if (c.cause == DiskFull) {
                disk.emplace(folder, 16);
                if (!disk->set())
                    GTEST_SKIP() << disk->reason();
            }
            const QString path = folder + "/a.txt";
            ASSERT_TRUE(ReplaceFile(path, "old"));
            LackingCalls calls;
            calls.unnamedFiles = unnamedFiles;
            if (c.cause == LockFails) {
                calls.lockError = c.error;
                calls.lockFailures = -1;
            }
            const SaveCopy::ScopedCalls installed(&calls);
            FileFailure error;
            {
                std::optional<FileSizeLimit> limit;
                if (c.cause == FileSizeLimited) {
                    limit.emplace(1000);
                    ASSERT_TRUE(limit->active());
                }
                EXPECT_FALSE(ReplaceFile(path, QByteArray(64 * 1024, 'x'), &error));
            }
            EXPECT_EQ(error, FileFailure::FromErrno(c.error));
            EXPECT_EQ(ReadRaw(path), "old");
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{"a.txt"});
        }
    }
}

// Without locks a clearing save cannot tell a copy that a running save is
// still writing from a leftover, so it takes only copies nobody has changed
// for over a minute.
TEST(SaveCopy, WithoutLocksOnlyCopiesUnchangedForOverAMinuteAreCleared)
{
    QTemporaryDir dir;
    LackingCalls calls;
    calls.lockError = ENOLCK;
    calls.lockFailures = -1;
    const SaveCopy::ScopedCalls installed(&calls);
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    const struct {
        const char* copy;
        time_t age;  // seconds since it was last changed
        bool kept;
    } cases[] = {
        {".a.txt.saving-Now001", 0, true},
        {".a.txt.saving-Half01", 30, true},
        {".a.txt.saving-Late01", 90, false},
        {".a.txt.saving-Hour01", 3600, false},
    };
    for (const auto& c : cases) {
        const QByteArray copy = QFile::encodeName(dir.filePath(c.copy));
        const int fd = ::open(copy.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << c.copy;
        ::close(fd);
        timespec times[2];
        ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &times[0]), 0);
        times[0].tv_sec -= c.age;
        times[1] = times[0];
        ASSERT_EQ(::utimensat(AT_FDCWD, copy.constData(), times, 0), 0) << c.copy;
    }

    ASSERT_TRUE(ReplaceFile(path, "new"));
    EXPECT_EQ(ReadRaw(path), "new");
    QStringList expected{"a.txt"};
    for (const auto& c : cases)
        if (c.kept)
            expected << c.copy;
    expected.sort();
    QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    EXPECT_EQ(entries, expected);
}

// Two panels saving one file at once where there are no locks: each finds
// the other's fresh copy beside the file and must leave it alone.
TEST(SaveCopy, TwoSavesWithoutLocksAtOnceBothSucceed)
{
    for (const bool unnamedFiles : {true, false}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.txt");
        ASSERT_TRUE(ReplaceFile(path, "start"));
        QProcess savers[2];
        const char fills[2] = {'a', 'b'};
        for (int i = 0; i < 2; ++i)
            savers[i].start(QCoreApplication::applicationDirPath() + QStringLiteral("/UnlockedSaver"),
                            {path, "2000", QString(QLatin1Char(fills[i])), "1000", unnamedFiles ? "1" : "0"});
        for (QProcess& saver : savers) {
            ASSERT_TRUE(saver.waitForFinished(120000)) << unnamedFiles;
            EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit) << unnamedFiles;
            EXPECT_EQ(saver.exitCode(), 0) << unnamedFiles << ": " << saver.readAllStandardError().toStdString();
        }
        const QByteArray now = ReadRaw(path);
        EXPECT_TRUE(now == QByteArray(2000, 'a') || now == QByteArray(2000, 'b')) << unnamedFiles;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"shared.txt"})
            << unnamedFiles;
    }
}
