#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

TEST(AtomicFile, ReplacesTheTextAndKeepsThePermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(ReplaceFile(path, "one"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(ReplaceFile(path, "two"));
    EXPECT_EQ(ReadRaw(path), "two");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

TEST(AtomicFile, AWriteCutShortNeverReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    QString error;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(ReplaceFile(path, QByteArray(5000, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadRaw(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
};

}  // namespace

// A rename ignores the permissions of the file it replaces, so a file the
// operator protected must be checked for itself. Root passes every
// permission check; for root a file without any write bit is the read-only one.
TEST_F(ReplaceFileTest, AFileWithoutWritePermissionIsNeverReplaced)
{
    for (const mode_t mode : {0444u, 0400u, 0000u, 0555u}) {
        const QString path = PathOf("protected.txt");
        ASSERT_TRUE(ReplaceFile(path, "old"));
        ASSERT_EQ(::chmod(Native(path).constData(), mode), 0);
        QString error;
        EXPECT_FALSE(ReplaceFile(path, "new", &error)) << std::oct << mode;
        EXPECT_FALSE(error.isEmpty());
        ASSERT_EQ(::chmod(Native(path).constData(), 0600), 0);
        EXPECT_EQ(ReadRaw(path), "old") << std::oct << mode;
        EXPECT_EQ(Entries(), QStringList{"protected.txt"});
        ASSERT_TRUE(QFile::remove(path));
    }
}

// An ordinary account in a folder it may write, beside files it may or may
// not write: only the file's own permission decides.
TEST_F(ReplaceFileTest, AnOrdinaryAccountReplacesOnlyFilesItMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    const uid_t nobody = 65534;
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0777), 0);
    const struct {
        const char* name;
        uid_t owner;
        mode_t mode;
        bool replaced;
    } cases[] = {
        {"others.txt", 0, 0644, false},
        {"shared.txt", 0, 0666, true},
        {"own.txt", nobody, 0644, true},
        {"own-protected.txt", nobody, 0444, false},
    };
    for (const auto& c : cases) {
        const QString path = PathOf(c.name);
        ASSERT_TRUE(ReplaceFile(path, "old"));
        ASSERT_EQ(::chown(Native(path).constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(Native(path).constData(), c.mode), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(3);
            ::_exit(ReplaceFile(path, "new") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.replaced ? 0 : 1) << c.name;
        EXPECT_EQ(ReadRaw(path), c.replaced ? "new" : "old") << c.name;
    }
}

TEST_F(ReplaceFileTest, AReplacedFileKeepsItsOwnerGroupAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another account";
    const QString path = PathOf("a.txt");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    ASSERT_EQ(::chown(Native(path).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Native(path).constData(), 0640), 0);
    ASSERT_TRUE(ReplaceFile(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(Native(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ReplaceFileTest, AChainOfLinksIsFollowedToTheFileItEndsAt)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(ReplaceFile(PathOf("sub/real.txt"), "old"));
    ASSERT_EQ(::symlink("real.txt", Native(PathOf("sub/middle")).constData()), 0);
    ASSERT_EQ(::symlink("sub/middle", Native(PathOf("first.txt")).constData()), 0);
    ASSERT_EQ(::symlink("sub/absent.txt", Native(PathOf("dangling.txt")).constData()), 0);
    ASSERT_EQ(::symlink("loop2", Native(PathOf("loop1")).constData()), 0);
    ASSERT_EQ(::symlink("loop1", Native(PathOf("loop2")).constData()), 0);

    ASSERT_TRUE(ReplaceFile(PathOf("first.txt"), "new"));
    EXPECT_EQ(ReadRaw(PathOf("sub/real.txt")), "new");
    EXPECT_TRUE(QFileInfo(PathOf("first.txt")).isSymLink());
    EXPECT_TRUE(QFileInfo(PathOf("sub/middle")).isSymLink());

    ASSERT_TRUE(ReplaceFile(PathOf("dangling.txt"), "made"));
    EXPECT_EQ(ReadRaw(PathOf("sub/absent.txt")), "made");
    EXPECT_TRUE(QFileInfo(PathOf("dangling.txt")).isSymLink());

    QString error;
    EXPECT_FALSE(ReplaceFile(PathOf("loop1"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(PathOf("loop1")).isSymLink());
}

TEST_F(ReplaceFileTest, LeftoversOfAnEarlierSaveOfTheSameFileAreCleared)
{
    const QString path = PathOf("a.txt");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    const QStringList ours{".a.txt.saving-Xy12Z9", ".a.txt.saving-abcdef"};
    // Names an operator may have given files of their own, and a folder.
    const QStringList others{".a.txt.backup", ".a.txt.saving-abcdefg", ".b.txt.saving-Xy12Z9", "a.txt.saving-Xy12Z9",
                             ".a.txt.saving-ab-def"};
    for (const QString& name : ours + others)
        ASSERT_TRUE(ReplaceFile(PathOf(name), "stray"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".a.txt.saving-folder"));

    ASSERT_TRUE(ReplaceFile(path, "new"));
    QStringList expected = others + QStringList{"a.txt", ".a.txt.saving-folder"};
    expected.sort();
    QStringList entries = Entries();
    entries.sort();
    EXPECT_EQ(entries, expected);
}

// A save killed at any moment leaves the old file or the new one, whole, and
// at most a copy that the next save clears away.
TEST_F(ReplaceFileTest, ASaveKilledAtAnyMomentLeavesAWholeFile)
{
    const QString path = PathOf("a.txt");
    const QByteArray old(200000, 'o');
    const QByteArray next(200000, 'n');
    ASSERT_TRUE(ReplaceFile(path, old));
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                ReplaceFile(path, (round % 2) ? old : next);
        }
        ::usleep(static_cast<useconds_t>(500 + (round * 7919) % 5000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const QByteArray now = ReadRaw(path);
        ASSERT_TRUE(now == old || now == next) << "round " << round << ": " << now.size() << " bytes";
    }
    ASSERT_TRUE(ReplaceFile(path, old));
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(ReplaceFileTest, AFileWhoseNameIsNearTheLongestAllowedIsReplacedToo)
{
    const QString path = PathOf(QString(NAME_MAX - 4, u'n') + ".txt");
    QString error;
    ASSERT_TRUE(ReplaceFile(path, "old", &error)) << error.toStdString();
    EXPECT_TRUE(ReplaceFile(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(ReadRaw(path), "new");
    EXPECT_EQ(Entries().size(), 1);
}
