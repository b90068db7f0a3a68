/*
 * Checks that ReplaceRefusal, which judges a path without writing, agrees with what ReplaceFile
 * then does. A parameterised suite runs a table of cases in two places for the temporary folder.
 * Each case builds its folder through Scene. Scene keeps the objects that hold sockets, file
 * attributes and read-only mounts alive until it is destroyed, and it records why a case cannot be
 * set up so the test can skip it. A second test, run as root, gives each path to the ReplaceJudge
 * program with another account's number and compares the two failures it prints.
 */
#include "platform/AtomicFile.h"
#include "support/BoundSocket.h"
#include "support/FileAttribute.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyMount.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <linux/fs.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray Native(const QString& path)
{
    // Turns the path into the local byte form that the POSIX calls here take.
    return QFile::encodeName(path);
}

// The file's bytes, without opening what is no regular file (a pipe would block).
QByteArray Content(const QString& path)
{
    // Reading something that is not a regular file, such as a pipe, could block, so it is reported
    // by a marker instead.
    if (!QFileInfo(path).isFile())
        return "<no file>";
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A folder set up for one case of the refusal table, with whatever holds
// its attributes, mounts and sockets, undone when it ends.
class Scene {
public:
    explicit Scene(const QString& root) : root_(root) {}

    QString Path(const QString& name) const { return root_ + '/' + name; }
    void File(const QString& name, mode_t mode = 0644)
    {
        // The file is made by ReplaceFile itself, holding "old", and only then given its mode.
        ASSERT_TRUE(ReplaceFile(Path(name), "old"));
        ASSERT_EQ(::chmod(At(name).constData(), mode), 0);
    }
    void Folder(const QString& name) { ASSERT_EQ(::mkdir(At(name).constData(), 0755), 0); }
    void Link(const QString& name, const char* target) { ASSERT_EQ(::symlink(target, At(name).constData()), 0); }
    void Fifo(const QString& name) { ASSERT_EQ(::mkfifo(At(name).constData(), 0644), 0); }
    void Socket(const QString& name)
    {
        auto socket = std::make_shared<BoundSocket>(Path(name));
        ASSERT_TRUE(socket->bound());
        // Kept in held_ so the socket lasts as long as the Scene.
        held_.push_back(socket);
    }
    // Builds a Holder from the path and the extra arguments and keeps it alive, whether or not
    // set() succeeded.
    template <typename Holder, typename... Arguments>
    void Hold(const QString& name, Arguments... arguments)
    {
        auto holder = std::make_shared<Holder>(Path(name), arguments...);
        // Only the first reason is kept. A later holder failing does not overwrite it.
        if (!holder->set() && skip.empty())
            skip = holder->reason();
        held_.push_back(holder);
    }

    std::string skip;  // why this machine cannot set the case up

private:
    QByteArray At(const QString& name) const { return Native(Path(name)); }

    QString root_;
    // shared_ptr<void> holds holders of different types, and each one is still destroyed by its
    // own type's destructor.
    std::vector<std::shared_ptr<void>> held_;
};

struct RefusalCase {
    const char* name;
    void (*setUp)(Scene&);
    const char* path;
    // An empty FileFailure means the save is expected to succeed.
    FileFailure expected;
};

// gtest prints a case by its name rather than by its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

const RefusalCase refusalCases[] = {
    {"NewFile", [](Scene&) {}, "new.txt", {}},
    {"WritableFile", [](Scene& s) { s.File("a.txt"); }, "a.txt", {}},
    {"FileWithoutWriteBits", [](Scene& s) { s.File("a.txt", 0444); }, "a.txt", FileFailure::FromErrno(EACCES)},
    {"LinkToFileWithoutWriteBits",
     [](Scene& s) {
         s.File("a.txt", 0444);
         // A link to a read-only file is judged by the file it points to.
         s.Link("link.txt", "a.txt");
     },
     "link.txt", FileFailure::FromErrno(EACCES)},
    {"Folder", [](Scene& s) { s.Folder("a.txt"); }, "a.txt", FileFailure::FromErrno(EISDIR)},
    {"Pipe", [](Scene& s) { s.Fifo("a.txt"); }, "a.txt", {FileFailure::NotARegularFile}},
    {"Socket", [](Scene& s) { s.Socket("a.txt"); }, "a.txt", {FileFailure::NotARegularFile}},
    {"LoopOfLinks",
     [](Scene& s) {
         s.Link("loop1", "loop2");
         // Two links pointing at each other make resolving the path fail with ELOOP.
         s.Link("loop2", "loop1");
     },
     "loop1", FileFailure::FromErrno(ELOOP)},
    {"MissingFolder", [](Scene&) {}, "none/a.txt", FileFailure::FromErrno(ENOENT)},
    {"ImmutableFile",
     [](Scene& s) {
         s.File("a.txt");
         // The immutable and append-only flags from linux/fs.h both refuse the replace with EPERM,
         // even though the mode bits allow writing.
         s.Hold<FileAttribute>("a.txt", FS_IMMUTABLE_FL);
     },
     "a.txt", FileFailure::FromErrno(EPERM)},
    {"AppendOnlyFile",
     [](Scene& s) {
         s.File("a.txt");
         s.Hold<FileAttribute>("a.txt", FS_APPEND_FL);
     },
     "a.txt", FileFailure::FromErrno(EPERM)},
    {"NewFileInImmutableFolder",
     [](Scene& s) {
         s.Folder("sub");
         s.Hold<FileAttribute>("sub", FS_IMMUTABLE_FL);
     },
     "sub/new.txt", FileFailure::FromErrno(EPERM)},
    {"FileInImmutableFolder",
     [](Scene& s) {
         s.Folder("sub");
         s.File("sub/a.txt");
         // The flag is set after the file is created, since the flag would have refused creating
         // it too.
         s.Hold<FileAttribute>("sub", FS_IMMUTABLE_FL);
     },
     "sub/a.txt", FileFailure::FromErrno(EPERM)},
    {"NewFileInAppendOnlyFolder",
     [](Scene& s) {
         s.Folder("sub");
         s.Hold<FileAttribute>("sub", FS_APPEND_FL);
     },
     "sub/new.txt", FileFailure::FromErrno(EPERM)},
    {"FileInAppendOnlyFolder",
     [](Scene& s) {
         s.Folder("sub");
         s.File("sub/a.txt");
         s.Hold<FileAttribute>("sub", FS_APPEND_FL);
     },
     "sub/a.txt", FileFailure::FromErrno(EPERM)},
    {"NewFileOnReadOnlyMount",
     [](Scene& s) {
         s.Folder("sub");
         // EROFS comes from the mount, whatever the mode bits say.
         s.Hold<ReadOnlyMount>("sub");
     },
     "sub/new.txt", FileFailure::FromErrno(EROFS)},
    {"FileOnReadOnlyMount",
     [](Scene& s) {
         s.Folder("sub");
         s.File("sub/a.txt");
         s.Hold<ReadOnlyMount>("sub");
     },
     "sub/a.txt", FileFailure::FromErrno(EROFS)},
};

// Where the temporary folder is made: the usual place, and a file system in
// memory, which differ in the attributes they keep.
const char* const refusalPlaces[] = {"", "/dev/shm"};

// Each parameter pairs a place for the temporary folder with a refusal case.
class ReplaceRefusalTest : public ::testing::TestWithParam<std::tuple<const char*, RefusalCase>> {};

QStringList EntriesOf(const QString& folder)
{
    // The listing takes in hidden and system entries and is sorted by name, so a leftover
    // temporary file changes it.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// The operator is asked whether to replace a file only when the save can
// replace it: the judgement without writing and the save agree on every
// case, root's included, where a rename fails though the permissions pass.
TEST_P(ReplaceRefusalTest, JudgesAsTheSaveFails)
{
    const auto& [place, c] = GetParam();
    // An empty place means the usual temporary folder. Any other place is skipped when it does not
    // exist on this machine.
    if (*place && !QFileInfo(place).isDir())
        GTEST_SKIP() << place << " is missing";
    QTemporaryDir dir(*place ? QString(place) + "/atomic-XXXXXX" : QDir::tempPath() + "/atomic-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    Scene scene(dir.path());
    c.setUp(scene);
    // A failed ASSERT inside a Scene helper returns only from that helper. This check stops the
    // test there.
    if (HasFatalFailure())
        return;
    if (!scene.skip.empty())
        GTEST_SKIP() << scene.skip;
    const QString path = scene.Path(c.path);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = EntriesOf(folder);
    // Snapshots taken before the judgement, to compare with after a failed save.
    const QByteArray old = Content(path);

    // The judgement runs first, so it sees the scene untouched.
    const FileFailure judged = ReplaceRefusal(path);
    EXPECT_EQ(judged, c.expected);
    FileFailure failed;
    const bool saved = ReplaceFile(path, "new", &failed);
    // A FileFailure counts as true when it holds a failure, so a save must succeed exactly when
    // nothing was judged to stop it.
    EXPECT_EQ(saved, !judged);
    if (saved) {
        EXPECT_EQ(Content(path), "new");
    } else {
        EXPECT_EQ(failed, judged);
        EXPECT_EQ(Content(path), old);
        // A failed save leaves the old bytes and the folder's entries exactly as they were.
        EXPECT_EQ(EntriesOf(folder), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRefusalTest,
    ::testing::Combine(::testing::ValuesIn(refusalPlaces), ::testing::ValuesIn(refusalCases)),
    [](const ::testing::TestParamInfo<ReplaceRefusalTest::ParamType>& info) {
        // For example, the ImmutableFile case under /dev/shm is named ShmImmutableFile.
        return std::string(*std::get<0>(info.param) ? "Shm" : "Temp") + std::get<1>(info.param).name;
    });

// An ordinary account is judged by the permissions root passes: of the file,
// of its folder, and of a folder with the sticky bit, where only the owner
// of the file or of the folder may replace a file.
TEST(ReplaceRefusal, AnOrdinaryAccountIsJudgedAsItsSaveFails)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    QTemporaryDir dir;
    const uid_t nobody = 65534;
    // The folder must be open to others, so the other account can reach the case folders inside
    // it.
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0755), 0);
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;  // 0: no file yet
        uid_t fileOwner;
        FileFailure expected;
    } cases[] = {
        {"NewFileInOthersFolder", 0755, 0, 0, 0, FileFailure::FromErrno(EACCES)},
        {"OwnFileInOthersFolder", 0755, 0, 0644, nobody, FileFailure::FromErrno(EACCES)},
        {"NewFileInSharedFolder", 0777, 0, 0, 0, {}},
        {"OthersWritableFileInSharedFolder", 0777, 0, 0666, 0, {}},
        {"OthersProtectedFileInSharedFolder", 0777, 0, 0644, 0, FileFailure::FromErrno(EACCES)},
        {"OthersWritableFileInStickyFolder", 01777, 0, 0666, 0, FileFailure::FromErrno(EPERM)},
        {"OwnFileInStickyFolder", 01777, 0, 0644, nobody, {}},
        {"OthersWritableFileInOwnStickyFolder", 01777, nobody, 0666, 0, {}},
    };
    for (const auto& c : cases) {
        const QString folder = dir.filePath(c.name);
        // Each case folder starts at 0755, so root can create the file before the folder gets its
        // case's owner and mode.
        ASSERT_EQ(::mkdir(Native(folder).constData(), 0755), 0);
        const QString path = folder + "/a.txt";
        if (c.fileMode) {
            ASSERT_TRUE(ReplaceFile(path, "old"));
            // The account number serves as both the owner and the group.
            ASSERT_EQ(::chown(Native(path).constData(), c.fileOwner, c.fileOwner), 0);
            ASSERT_EQ(::chmod(Native(path).constData(), c.fileMode), 0);
        }
        ASSERT_EQ(::chown(Native(folder).constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(Native(folder).constData(), c.folderMode), 0);

        QProcess judge;
        judge.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ReplaceJudge"),
                    {path, QString::number(nobody)});
        ASSERT_TRUE(judge.waitForFinished(60000)) << c.name;
        ASSERT_EQ(judge.exitCode(), 0) << c.name;
        const QList<QByteArray> lines = judge.readAllStandardOutput().split('\n');
        ASSERT_GE(lines.size(), 2) << c.name;
        // Each line is read as "kind errno", and a missing part becomes 0.
        const auto failure = [](const QByteArray& line) {
            const QList<QByteArray> parts = line.split(' ');
            return FileFailure{FileFailure::Kind(parts.value(0).toInt()), parts.value(1).toInt()};
        };
        const FileFailure judged = failure(lines[0]);
        EXPECT_EQ(judged, c.expected) << c.name;
        // The second printed failure must match the judgement.
        EXPECT_EQ(failure(lines[1]), judged) << c.name;
        // A refused save leaves the old file, or no file if there was none before. A save that was
        // not refused writes "new".
        EXPECT_EQ(Content(path), judged ? (c.fileMode ? "old" : "<no file>") : "new") << c.name;
        // The case folder goes back to 0755 before the next case.
        ASSERT_EQ(::chmod(Native(folder).constData(), 0755), 0);
    }
}
