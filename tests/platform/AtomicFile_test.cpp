#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/FolderWatch.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

QByteArray ReadRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The atomic save in a process of its own (probes/FileSaver.cpp):
// this process holds a QApplication, so a fork of it may not run the save.
class FileSaver {
public:
    FileSaver(const QString& path, int bytes, char fill, int rounds, int account = -1)
    {
        QStringList arguments{path, QString::number(bytes), QString(QLatin1Char(fill)), QString::number(rounds)};
        if (account >= 0)
            arguments << QString::number(account);
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FileSaver"), arguments);
    }
    ~FileSaver() { Kill(); }

    bool WaitUntilReady() { return process_.waitForReadyRead(60000) && process_.readLine() == "ready\n"; }
    void Kill()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(60000);
        }
    }
    // The exit code once it has ended by itself; -1 when it crashed or hung.
    int Finish()
    {
        if (!process_.waitForFinished(120000) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }
    std::string Errors() { return process_.readAllStandardError().toStdString(); }

private:
    QProcess process_;
};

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
    FileFailure error;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(ReplaceFile(path, QByteArray(5000, 'x'), &error));
    }
    EXPECT_TRUE(error);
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
        FileFailure error;
        EXPECT_FALSE(ReplaceFile(path, "new", &error)) << std::oct << mode;
        EXPECT_TRUE(error);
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

        FileSaver saver(path, 3, 'n', 1, nobody);
        EXPECT_EQ(saver.Finish(), c.replaced ? 0 : 1) << c.name;
        EXPECT_EQ(ReadRaw(path), c.replaced ? "nnn" : "old") << c.name;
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

    FileFailure error;
    EXPECT_FALSE(ReplaceFile(PathOf("loop1"), "x", &error));
    EXPECT_TRUE(error);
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
    const int size = 200000;
    ASSERT_TRUE(ReplaceFile(path, QByteArray(size, 'o')));
    for (int round = 0; round < 60; ++round) {
        FileSaver saver(path, size, (round % 2) ? 'o' : 'n', 0);
        ASSERT_TRUE(saver.WaitUntilReady());
        ::usleep(static_cast<useconds_t>(500 + (round * 7919) % 5000));
        saver.Kill();
        const QByteArray now = ReadRaw(path);
        ASSERT_TRUE(now == QByteArray(size, 'o') || now == QByteArray(size, 'n'))
            << "round " << round << ": " << now.size() << " bytes";
    }
    ASSERT_TRUE(ReplaceFile(path, "done"));
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

// Two panels saving one file at the same moment: each save finds the other's
// copy beside the file, and neither may take it away.
TEST_F(ReplaceFileTest, TwoProcessesSavingOneFileAtOnceBothSucceed)
{
    const QString path = PathOf("shared.txt");
    ASSERT_TRUE(ReplaceFile(path, "start"));
    FileSaver first(path, 2000, 'a', 1500);
    FileSaver second(path, 2000, 'b', 1500);
    EXPECT_EQ(first.Finish(), 0) << first.Errors();
    EXPECT_EQ(second.Finish(), 0) << second.Errors();
    const QByteArray now = ReadRaw(path);
    EXPECT_TRUE(now == QByteArray(2000, 'a') || now == QByteArray(2000, 'b'));
    EXPECT_EQ(Entries(), QStringList{"shared.txt"});
}

// A copy that a running save holds is left alone, however old; one that no
// save holds is a leftover of a killed save, however fresh.
TEST_F(ReplaceFileTest, ACopyARunningSaveHoldsSurvivesAnotherSave)
{
    const QString path = PathOf("a.txt");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    const QString held = PathOf(".a.txt.saving-Held01");
    const QString hourOld = PathOf(".a.txt.saving-Hour01");
    const QString fresh = PathOf(".a.txt.saving-Fresh1");
    for (const QString& copy : {held, hourOld, fresh})
        ASSERT_TRUE(ReplaceFile(copy, "copy"));
    const timeval anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(Native(hourOld).constData(), anHourAgo), 0);
    ASSERT_EQ(::utimes(Native(held).constData(), anHourAgo), 0);
    const int holder = ::open(Native(held).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_TRUE(ReplaceFile(path, "new"));
    QStringList expected{".a.txt.saving-Held01", "a.txt"};
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadRaw(held), "copy");
    ::close(holder);
}

// Every file that loads can be saved: the copy beside a file whose path is
// near the longest allowed has a longer path still, so the save works
// relative to the folder.
TEST_F(ReplaceFileTest, AFileWhosePathIsNearTheLongestAllowedIsReplaced)
{
    QString folder = dir.path();
    const QString step(200, u'd');
    while (Native(folder).size() + 1 + step.size() + 1 + 5 < PATH_MAX - 1) {
        folder += '/' + step;
        ASSERT_EQ(::mkdir(Native(folder).constData(), 0700), 0);
    }
    QString path = folder + '/' + QString(PATH_MAX - 1 - Native(folder).size() - 1 - 4, u'n') + ".txt";
    ASSERT_EQ(Native(path).size(), PATH_MAX - 1);
    const int fd = ::open(Native(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    FileFailure error;
    EXPECT_TRUE(ReplaceFile(path, "new", &error)) << ::testing::PrintToString(error);
    EXPECT_EQ(ReadRaw(path), "new");
}

// A copy's name is cut to fit a folder entry, on a character boundary, so
// that a leftover shows as a proper name. ASCII bytes ahead of the wide
// characters move the cut to every place inside a character.
TEST_F(ReplaceFileTest, ACopyOfALongNameIsNamedWithWholeCharacters)
{
    const struct {
        const char* name;
        const char* character;  // in UTF-8
    } widths[] = {
        {"ASCII", "n"},
        {"two bytes a character", "\xC3\xA9"},
        {"three bytes a character", "\xE8\xAF\xBE"},
        {"four bytes a character", "\xF0\x9F\x8E\xA4"},
    };
    for (const auto& width : widths) {
        for (const int ascii : {0, 1, 2, 3}) {
            QByteArray native(ascii, 'a');
            while (native.size() + qsizetype(std::strlen(width.character)) <= NAME_MAX)
                native += width.character;
            const QString file = QString::fromUtf8(native);
            const std::string name = std::string(width.name) + " after " + std::to_string(ascii) + " ASCII";
            const QString path = PathOf(file);
            ASSERT_EQ(Native(file), native) << name;
            ASSERT_TRUE(ReplaceFile(path, "old")) << name;
            FolderWatch created(dir.path(), IN_CREATE | IN_MOVED_FROM);
            ASSERT_TRUE(created.watching());
            FileFailure error;
            ASSERT_TRUE(ReplaceFile(path, "new", &error)) << name << ": " << ::testing::PrintToString(error);
            QByteArrayList copies;
            for (const FolderWatch::Event& event : created.Take())
                if (event.name != native)
                    copies << event.name;
            ASSERT_FALSE(copies.isEmpty()) << name;
            for (const QByteArray& copy : copies) {
                EXPECT_EQ(QString::fromUtf8(copy).toUtf8(), copy) << name;
                EXPECT_LE(copy.size(), NAME_MAX) << name;
                EXPECT_TRUE(copy.startsWith('.' + native.left(100))) << name;
            }
            EXPECT_EQ(ReadRaw(path), "new") << name;
            ASSERT_TRUE(QFile::remove(path));
        }
    }
}
