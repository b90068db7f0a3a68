#include "params/ConfigFileMessages.h"
#include "support/BoundSocket.h"
#include "support/FileAttribute.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyMount.h"
#include "support/UnblockedFifo.h"
#include "tests/params/ConfigFileFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <linux/fs.h>
#include <optional>
#include <sys/stat.h>

TEST_F(ConfigFileTest, ASaveThatCannotWriteSaysSoOnce)
{
    // Root can write anywhere, so the target is a place no one can write a
    // file: a folder, or a path through a regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    WriteRaw(PathOf("plain"), "keep");
    for (const QString& target : {PathOf("folder.txt"), PathOf("plain") + "/inner"}) {
        boxes.clear();
        beeps = 0;
        FakePanel panel;
        Save(panel, target);
        EXPECT_EQ(beeps, 1) << target.toStdString();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.contains(QFileInfo(target).fileName())) << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Exclamation);
    }
    EXPECT_TRUE(QFileInfo(PathOf("folder.txt")).isDir());
    EXPECT_TRUE(QDir(PathOf("folder.txt")).isEmpty());
    EXPECT_EQ(ReadRaw(PathOf("plain")), "keep");
}

TEST_F(ConfigFileTest, ASaveCutShortLeavesTheOldFileWhole)
{
    const QByteArray old = "[Main]\r\nType=QVN-426ZT\r\nNote=old\r\n";
    WriteRaw(PathOf("old.txt"), old);

    FakePanel panel;
    FillDistinct(panel);
    {
        FileSizeLimit limit(256);
        ASSERT_TRUE(limit.active());
        Save(panel, PathOf("old.txt"));
    }

    EXPECT_EQ(ReadRaw(PathOf("old.txt")), old);
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains(PathOf("old.txt")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}

// A write past the process's limit on file sizes raises a signal that ends
// the process unless the program set it aside at its start; the operator's
// unsaved work would go with it. The limit and the signal belong to the
// whole process, so the save runs in one of its own (probes/LimitedSave.cpp).
TEST_F(ConfigFileTest, ASavePastTheProcesssFileSizeLimitSaysWhyAndTheProgramRunsOn)
{
    WriteRaw(PathOf("old.txt"), "keep");
    for (const QString& path : {PathOf("new.txt"), PathOf("old.txt")}) {
        QProcess save;
        save.start(QCoreApplication::applicationDirPath() + QStringLiteral("/LimitedSave"), {path, "2048"});
        ASSERT_TRUE(save.waitForFinished(60000)) << path.toStdString();
        EXPECT_EQ(save.exitStatus(), QProcess::NormalExit) << path.toStdString() << ": ended by a signal";
        EXPECT_EQ(save.exitCode(), 0) << save.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(save.readAllStandardOutput()).split(QChar(0), Qt::SkipEmptyParts),
                  QStringList{CannotSaveMessage(path, FileFailure::FromErrno(EFBIG))});
    }
    EXPECT_EQ(ReadRaw(PathOf("old.txt")), "keep");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"old.txt"});
}

TEST_F(ConfigFileTest, AFolderChosenForLoadingIsRefusedWithAMessage)
{
    FakePanel panel;
    FillDistinct(panel);
    const QStringList before = panel.State();
    Load(panel, dir.path());
    EXPECT_EQ(panel.State(), before);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// A file far larger than any settings file is something else chosen by
// mistake: refused at once with the reason, and never written over.
TEST_F(ConfigFileTest, AFileFarLargerThanASettingsFileIsRefusedAndKept)
{
    QByteArray big = "[Main]\r\nType=QVN-426ZT\r\n";
    while (big.size() <= ProfileFile::MaxFileBytes)
        big += "Foreign" + QByteArray::number(big.size()) + "=some text\r\n";
    WriteRaw(PathOf("big.txt"), big);

    FakePanel panel;
    FillDistinct(panel);
    const QStringList before = panel.State();
    Load(panel, PathOf("big.txt"));
    EXPECT_EQ(panel.State(), before);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("无法读取配置文件")) << boxes.shown()[0].text.toStdString();

    boxes.clear();
    Save(panel, PathOf("big.txt"));
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(ReadRaw(PathOf("big.txt")), big);
}

TEST_F(ConfigFileTest, ANamedPipeIsRefusedEitherWayWithoutBlocking)
{
    const QString path = PathOf("pipe.txt");
    UnblockedFifo fifo(path);
    ASSERT_TRUE(fifo.created());
    FakePanel panel;
    FillDistinct(panel);
    const QStringList before = panel.State();

    fifo.Run([&] { Load(panel, path); });
    EXPECT_EQ(panel.State(), before);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, CannotReadMessage(path, {FileFailure::NotARegularFile}));

    boxes.clear();
    fifo.Run([&] { Save(panel, path); });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, CannotSaveMessage(path, {FileFailure::NotARegularFile}));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(fifo.blocked());
    EXPECT_FALSE(fifo.opened());
    EXPECT_TRUE(fifo.stillAFifo());
}

namespace {

// A save the file system or the size limit would refuse. The save judges
// everything it will judge before it asks whether to replace the file, so
// the question never comes for a save that cannot go through.
struct SaveRefusalCase {
    enum Condition {
        NoWriteBit,
        ReadOnlyFolder,
        ImmutableFile,
        AppendOnlyFile,
        ImmutableFolder,
        WouldOutgrow,
        OneBytePastTheLimit,
    };
    const char* name;
    Condition condition;
    FileFailure reason;
};
void PrintTo(const SaveRefusalCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class ConfigFileSaveRefusal : public ConfigFileTest, public ::testing::WithParamInterface<SaveRefusalCase> {
protected:
    // A folder whose file system keeps the attributes (the temporary folder
    // or, failing it, /dev/shm), or "" when neither does.
    QString FolderWithAttributes()
    {
        for (const QTemporaryDir* candidate : {&dir, &shm}) {
            if (!candidate->isValid())
                continue;
            const QString probe = candidate->filePath("probe");
            WriteRaw(probe, "x");
            const bool works = FileAttribute(probe, FS_IMMUTABLE_FL).set();
            QFile::remove(probe);
            if (works)
                return candidate->path();
        }
        return QString();
    }

    QTemporaryDir shm{QStringLiteral("/dev/shm/qvn-XXXXXX")};
};

TEST_P(ConfigFileSaveRefusal, IsRefusedWithItsReasonWithoutAskingAndTheFileIsKept)
{
    const SaveRefusalCase& c = GetParam();
    const bool attribute = c.condition == SaveRefusalCase::ImmutableFile ||
                           c.condition == SaveRefusalCase::AppendOnlyFile ||
                           c.condition == SaveRefusalCase::ImmutableFolder;
    const QString base = attribute ? FolderWithAttributes() : dir.path();
    if (base.isEmpty())
        GTEST_SKIP() << "no folder here keeps immutable or append-only attributes";
    ASSERT_TRUE(QDir(base).mkdir("in"));
    const QString folder = base + "/in";
    const QString path = folder + "/room.txt";

    if (c.condition == SaveRefusalCase::WouldOutgrow) {
        // Loads, being within the limit, but the keys a save adds take it past.
        QByteArray near = "[Main]\r\nType=QVN-426ZT\r\nNote=";
        near += QByteArray(ProfileFile::MaxFileBytes - near.size() - 1000, 'x') + "\r\n";
        WriteRaw(path, near);
    } else if (c.condition == SaveRefusalCase::OneBytePastTheLimit) {
        WriteRaw(path, GrowingOnSaveTo(ProfileFile::MaxFileBytes + 1));
    } else {
        FakePanel original;
        Save(original, path);
    }
    const QByteArray before = ReadRaw(path);
    ASSERT_FALSE(before.isEmpty());
    boxes.clear();
    dialogs.clear();
    beeps = 0;

    std::optional<FileAttribute> attributes;
    std::optional<ReadOnlyMount> mount;
    switch (c.condition) {
    case SaveRefusalCase::NoWriteBit:
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        break;
    case SaveRefusalCase::ReadOnlyFolder:
        mount.emplace(folder);
        if (!mount->set())
            GTEST_SKIP() << mount->reason();
        break;
    case SaveRefusalCase::ImmutableFile:
        attributes.emplace(path, FS_IMMUTABLE_FL);
        break;
    case SaveRefusalCase::AppendOnlyFile:
        attributes.emplace(path, FS_APPEND_FL);
        break;
    case SaveRefusalCase::ImmutableFolder:
        attributes.emplace(folder, FS_IMMUTABLE_FL);
        break;
    case SaveRefusalCase::WouldOutgrow:
    case SaveRefusalCase::OneBytePastTheLimit:
        break;
    }
    if (attributes) {
        ASSERT_TRUE(attributes->set()) << attributes->reason();
    }

    FakePanel panel;
    FillDistinct(panel);
    Save(panel, path);
    EXPECT_TRUE(dialogs.askedToOverwrite().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{CannotSaveMessage(path, c.reason)});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ReadRaw(path), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"room.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ConfigFileSaveRefusal,
    ::testing::Values(
        SaveRefusalCase{"no write bit", SaveRefusalCase::NoWriteBit, FileFailure::FromErrno(EACCES)},
        SaveRefusalCase{"read-only folder", SaveRefusalCase::ReadOnlyFolder, FileFailure::FromErrno(EROFS)},
        SaveRefusalCase{"immutable file", SaveRefusalCase::ImmutableFile, FileFailure::FromErrno(EPERM)},
        SaveRefusalCase{"append-only file", SaveRefusalCase::AppendOnlyFile, FileFailure::FromErrno(EPERM)},
        SaveRefusalCase{"immutable folder", SaveRefusalCase::ImmutableFolder, FileFailure::FromErrno(EPERM)},
        SaveRefusalCase{"would outgrow the size limit once saved", SaveRefusalCase::WouldOutgrow,
                        {FileFailure::WouldOutgrow}},
        SaveRefusalCase{"one byte past the size limit once saved", SaveRefusalCase::OneBytePastTheLimit,
                        {FileFailure::WouldOutgrow}}),
    [](const ::testing::TestParamInfo<SaveRefusalCase>& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
        return name.toStdString();
    });

// The limit itself is no refusal: a save that ends exactly at it asks, goes
// through, and loads back value for value.
TEST_F(ConfigFileTest, ASaveEndingExactlyAtTheSizeLimitGoesThroughAndLoadsBack)
{
    const QString path = PathOf("room.txt");
    WriteRaw(path, GrowingOnSaveTo(ProfileFile::MaxFileBytes));
    boxes.clear();
    dialogs.clear();
    FakePanel panel;
    FillDistinct(panel);
    Save(panel, path);
    EXPECT_EQ(dialogs.askedToOverwrite(), QStringList{path});
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(ReadRaw(path).size(), ProfileFile::MaxFileBytes);

    FakePanel loaded;
    Load(loaded, path);
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(loaded.State(), panel.State());
}

// A file that is not text, or not a file at all, is refused by RECALL and by
// SAVE, the save before it asks anything, and stays byte for byte. UTF-16
// gets its own reason, which tells how to mend it; any other file holding a
// NUL byte is no settings file, and RECALL says so as it does for a file of
// another model.
TEST_F(ConfigFileTest, AFileThatIsNotTextOrNotAFileIsRefusedEitherWayAndKept)
{
    const auto encoded = [](const char16_t* text, int width, bool bigEndian) {
        QByteArray bytes;
        for (; *text; ++text)
            for (int i = 0; i < width; ++i)
                bytes += char((char32_t(*text) >> (8 * (bigEndian ? width - 1 - i : i))) & 0xFF);
        return bytes;
    };
    const char16_t* text = u"[Main]\r\nType=QVN-426ZT\r\nMusic0.0=5\r\n";
    const QByteArray utf8 = "[Main]\r\nType=QVN-426ZT\r\nMusic0.0=5\r\n";
    const QString socketPath = PathOf("socket.txt");
    const BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());
    const QString notSettings = QStringLiteral("您选择的文件不是QVN-426ZT的配置文件。");

    const struct {
        const char* name;
        QByteArray bytes;  // written to the file first; empty for the socket
        FileFailure::Kind reason;
    } cases[] = {
        {"UTF-16LE with its mark", encoded(u"\uFEFF[Main]\r\nType=QVN-426ZT\r\n", 2, false), FileFailure::NotText},
        {"UTF-16LE without a mark", encoded(text, 2, false), FileFailure::NotText},
        {"UTF-16BE without a mark", encoded(text, 2, true), FileFailure::NotText},
        {"UTF-32LE with its mark", encoded(u"\uFEFF[Main]\r\nType=QVN-426ZT\r\n", 4, false), FileFailure::NotSettings},
        {"UTF-32LE without a mark", encoded(text, 4, false), FileFailure::NotSettings},
        {"UTF-32BE without a mark", encoded(text, 4, true), FileFailure::NotSettings},
        {"UTF-8 with a NUL at its end", utf8 + '\0', FileFailure::NotSettings},
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), FileFailure::NotSettings},
        {"socket", QByteArray(), FileFailure::NotARegularFile},
    };
    for (const auto& c : cases) {
        const QString path = c.bytes.isEmpty() ? socketPath : PathOf("text.txt");
        if (!c.bytes.isEmpty())
            WriteRaw(path, c.bytes);
        FakePanel panel;
        FillDistinct(panel);
        const QStringList before = panel.State();
        boxes.clear();
        beeps = 0;
        Load(panel, path);
        EXPECT_EQ(panel.State(), before) << c.name;
        const QString loadMessage =
            c.reason == FileFailure::NotSettings ? notSettings : CannotReadMessage(path, {c.reason});
        EXPECT_EQ(boxes.texts(), QStringList{loadMessage}) << c.name;

        boxes.clear();
        const qsizetype askedBefore = dialogs.askedToOverwrite().size();
        Save(panel, path);
        EXPECT_EQ(boxes.texts(), QStringList{CannotSaveMessage(path, {c.reason})}) << c.name;
        EXPECT_EQ(beeps, 1) << c.name;
        // Refused at once: no question about replacing what cannot be replaced.
        EXPECT_EQ(dialogs.askedToOverwrite().size(), askedBefore) << c.name;
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(ReadRaw(path), c.bytes) << c.name;
        }
    }
}
