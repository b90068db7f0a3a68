#include "params/ConfigFile.h"
#include "params/ConfigFileMessages.h"
#include "platform/ProfileFile.h"
#include "platform/Program.h"
#include "support/BoundSocket.h"
#include "support/RecordingFileDialog.h"
#include "support/FakeConfigPanel.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/RecordingMessageBox.h"
#include "support/UnblockedFifo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override { previousBeep = Program::SetBeepHandler([this] { ++beeps; }); }
    void TearDown() override { Program::SetBeepHandler(previousBeep); }

    QString PathOf(const QString& name) const { return dir.filePath(name); }
    QByteArray ReadRaw(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void WriteRaw(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void Save(FakePanel& panel, const QString& answer)
    {
        dialogs.AnswerNext(answer);
        SaveConfigFile(panel);
    }
    void Load(FakePanel& panel, const QString& answer)
    {
        dialogs.AnswerNext(answer);
        LoadConfigFile(panel);
    }
    // A complete file saved from a distinct panel, with one key then changed.
    QString SavedFileWith(const QString& key, const QString& value)
    {
        FakePanel source;
        FillDistinct(source);
        Save(source, PathOf("saved.txt"));
        if (!key.isEmpty()) {
            EXPECT_TRUE(ProfileFile::WriteValue(PathOf("saved.txt"), "Main", key, value));
        }
        return PathOf("saved.txt");
    }

    QTemporaryDir dir;
    RecordingFileDialog dialogs;
    RecordingMessageBox boxes;
    Program::BeepHandler previousBeep;
    int beeps = 0;
};

}  // namespace

TEST_F(ConfigFileTest, SaveThenLoadGivesBackEveryValueButNotTheSelectedPresets)
{
    FakePanel source;
    FillDistinct(source);
    Save(source, PathOf("abc"));
    ASSERT_TRUE(QFile::exists(PathOf("abc.txt")));
    EXPECT_FALSE(QFile::exists(PathOf("abc")));

    FakePanel target;
    target.tables.MusicMode = 1;
    target.tables.MicMode = 4;
    Load(target, PathOf("abc.txt"));
    EXPECT_EQ(target.State(), source.State());
    EXPECT_EQ(target.shown, 1);
    EXPECT_EQ(target.tables.MusicMode, 1);
    EXPECT_EQ(target.tables.MicMode, 4);
    EXPECT_EQ(target.tables.EffectSel, 0);
    EXPECT_EQ(target.text[2], "prog3");  // the program boxes were refreshed
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(beeps, 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].owner, &source.window);
    EXPECT_EQ(dialogs.shown()[1].owner, &target.window);
}

TEST_F(ConfigFileTest, ANewFileHoldsTheKeysInTheirOrderWithCrLfLines)
{
    FakePanel source;
    FillDistinct(source);
    Save(source, PathOf("order.txt"));

    QStringList expected{"[Main]", "Type=QVN-426ZT"};
    expected += source.State();
    QByteArray bytes = ReadRaw(PathOf("order.txt"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    bytes.chop(2);
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 213);  // the section line and 212 keys
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[1 + 1 + 107], "Music5.17=" + QString::number(source.tables.MusicParams(5, 17).Value));
    EXPECT_EQ(lines[1 + 1 + 108], "Mic0.0=" + QString::number(source.tables.MicParams(0, 0).Value));
}

TEST_F(ConfigFileTest, TheTextExtensionIsAddedOnlyWhenMissing)
{
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"abc", "abc.txt"}, {"ABC.TXT", "ABC.TXT"}, {"mixed.Txt", "mixed.Txt"}, {"set.txt.bak", "set.txt.bak.txt"}};
    for (const auto& c : cases) {
        FakePanel panel;
        Save(panel, PathOf(c.typed));
        EXPECT_TRUE(QFile::exists(PathOf(c.written))) << c.typed;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(ConfigFileTest, CancellingEitherDialogDoesNothing)
{
    FakePanel panel;
    FillDistinct(panel);
    const QStringList before = panel.State();
    SaveConfigFile(panel);
    LoadConfigFile(panel);
    Load(panel, PathOf("does-not-exist.txt"));
    EXPECT_EQ(panel.State(), before);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 3);
}

TEST_F(ConfigFileTest, MissingKeysLoadTheirDefaults)
{
    WriteRaw(PathOf("sparse.txt"), "[Main]\r\nType=QVN-426ZT\r\nMic5.8=9\r\n");
    FakePanel panel;
    FillDistinct(panel);
    Load(panel, PathOf("sparse.txt"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    for (PresetTable t : AllPresetTables)
        for (int r = 0; r < Layout(t).rows; ++r)
            for (int c = 0; c < Layout(t).columns; ++c)
                EXPECT_EQ(panel.tables.Table(t)(r, c).Value, t == PresetTable::Mic && r == 5 && c == 8 ? 9 : 0);
    EXPECT_EQ(panel.input, (std::array<bool, 3>{true, false, false}));
    EXPECT_FALSE(panel.exciter);
    EXPECT_EQ(panel.muteLock, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(panel.spin, (std::array<int, 9>{0, 80, 0, 0, 80, 0, 0, 80, 0}));
}

TEST_F(ConfigFileTest, AFileOfAnotherModelIsRefusedBeforeAnythingChanges)
{
    for (const char* type : {"", "qvn-426zt", "QVN-426", "NULL"}) {
        const QByteArray typeLine = *type ? QByteArray("Type=") + type + "\r\n" : QByteArray();
        WriteRaw(PathOf("other.txt"), "[Main]\r\n" + typeLine + "Music0.0=5\r\nINPUTSELECT=0\r\n");
        FakePanel panel;
        FillDistinct(panel);
        const QStringList before = panel.State();
        boxes.clear();
        Load(panel, PathOf("other.txt"));
        EXPECT_EQ(panel.State(), before) << type;
        EXPECT_EQ(panel.shown, 0);
        ASSERT_EQ(boxes.shown().size(), 1) << type;
        EXPECT_EQ(boxes.shown()[0].text, "您选择的文件不是QVN-426ZT的配置文件。");
        EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Critical);
    }
}

namespace {
struct BadKeyCase {
    const char* key;
    const char* value;
    bool inputsCleared;  // the bad key is the input: the options were switched off before it
};
void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }
}  // namespace

class ConfigFileBadKey : public ConfigFileTest, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(ConfigFileBadKey, StopsAtTheBadKeyKeepingWhatCameBefore)
{
    const BadKeyCase& c = GetParam();
    FakePanel source;
    FillDistinct(source);
    const QStringList fromFile = source.State();
    const QString path = SavedFileWith(c.key, c.value);

    FakePanel panel;
    const QStringList old = panel.State();
    Load(panel, path);

    QStringList expected;
    int badIndex = -1;
    for (int i = 0; i < fromFile.size(); ++i)
        if (fromFile[i].startsWith(QLatin1String(c.key) + "="))
            badIndex = i;
    ASSERT_GE(badIndex, 0);
    for (int i = 0; i < fromFile.size(); ++i)
        expected << (i < badIndex ? fromFile[i] : old[i]);
    if (c.inputsCleared)
        expected.replaceInStrings(QRegularExpression("^INPUTSELECT=.*"), "INPUTSELECT=3");
    EXPECT_EQ(panel.State(), expected);
    EXPECT_EQ(panel.shown, QString(c.key).startsWith("INPUTSELECT") || QString(c.key).startsWith("VOL") ||
                                   QString(c.key) == "EX" ? 1 : 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(DataErrorMessage()));
    EXPECT_TRUE(boxes.shown()[0].text.contains(c.key));
    EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Critical);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigFileBadKey,
    ::testing::Values(BadKeyCase{"Music0.3", "", false}, BadKeyCase{"Mic1.2", "300", false},
                      BadKeyCase{"Ktv0.0", "-1", false}, BadKeyCase{"Eff1.9", "ten", false},
                      BadKeyCase{"INPUTSELECT", "-1", true}, BadKeyCase{"INPUTSELECT", "1.5", true},
                      BadKeyCase{"EX", "on", false}, BadKeyCase{"VOL1.0", "x", false}, BadKeyCase{"VOL1.1", "81", false},
                      BadKeyCase{"VOL1.2", "6", false}, BadKeyCase{"VOL2.2", "8", false}));

TEST_F(ConfigFileTest, CellsTakeFractionsToTheNearestEvenWholeNumberWithinAByte)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"255.4", 255}, {" 7 ", 7}, {"-0.4", 0}, {"1e2", 100}, {"255.5", -1}, {"1e300", -1}};
    for (const auto& c : cases) {
        const QString path = SavedFileWith("Ktv1.7", c.text);
        FakePanel panel;
        boxes.clear();
        Load(panel, path);
        if (c.value < 0) {  // beyond a byte once rounded
            EXPECT_EQ(boxes.shown().size(), 1) << c.text;
            continue;
        }
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.text;
        EXPECT_EQ(panel.tables.KtvParams(1, 7).Value, c.value) << c.text;
    }
}

TEST_F(ConfigFileTest, AFileSavedWithNoInputOnLoadsWithAllInputsOff)
{
    FakePanel source;
    FillDistinct(source);
    source.input = {false, false, false};
    Save(source, PathOf("noinput.txt"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("noinput.txt"), "Main", "INPUTSELECT"), QStringLiteral("3"));
    FakePanel panel;
    Load(panel, PathOf("noinput.txt"));
    EXPECT_EQ(panel.State(), source.State());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ConfigFileTest, ASaveKeepsForeignKeysAndSections)
{
    WriteRaw(PathOf("shared.txt"), "[main]\r\nNote=tuned for room 3\r\nMUTE=0\r\n\r\n[Mine]\r\nx=1\r\n");
    FakePanel panel;
    FillDistinct(panel);
    Save(panel, PathOf("shared.txt"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("shared.txt"), "Main", "Note"), QStringLiteral("tuned for room 3"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("shared.txt"), "Mine", "x"), QStringLiteral("1"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("shared.txt"), "Main", "MUTE"), QStringLiteral("1"));
    const QByteArray bytes = ReadRaw(PathOf("shared.txt"));
    EXPECT_TRUE(bytes.startsWith("[main]\r\nNote=tuned for room 3\r\nMUTE=1\r\nType=QVN-426ZT\r\n"));
    EXPECT_TRUE(bytes.endsWith("VOL2.2=7\r\n\r\n[Mine]\r\nx=1\r\n"));
    FakePanel reloaded;
    Load(reloaded, PathOf("shared.txt"));
    EXPECT_EQ(reloaded.State(), panel.State());
}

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

TEST_F(ConfigFileTest, AFolderChosenForLoadingIsRefusedWithAMessage)
{
    FakePanel panel;
    FillDistinct(panel);
    const QStringList before = panel.State();
    Load(panel, dir.path());
    EXPECT_EQ(panel.State(), before);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// Files an operator may pick by mistake or that other tools have touched:
// each loads soundly or is refused with a message, and nothing is lost.
TEST_F(ConfigFileTest, OddFilesLoadSoundlyOrAreRefusedWithAMessage)
{
    const QByteArray keys = "Type=QVN-426ZT\r\nMusic0.0=7\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int music00;  // -1: refused with a message, the panel unchanged
    } cases[] = {
        {"bom", "\xEF\xBB\xBF[Main]\r\n" + keys, 7},
        {"cr-only", "[Main]\rType=QVN-426ZT\rMusic0.0=7\r", 7},
        {"duplicate keys: the first counts", "[Main]\r\n" + keys + "Music0.0=9\r\n", 7},
        {"duplicate sections: the first counts", "[Main]\r\n" + keys + "[main]\r\nMusic0.0=9\r\n", 7},
        {"long line", "[Main]\r\nNote=" + QByteArray(100000, 'x') + "\r\n" + keys, 7},
        {"binary", QByteArray("\x00\xFF\x01[Main\x00\r\n\xFE", 10) + QByteArray(5000, '\x00'), -1},
    };
    for (const auto& c : cases) {
        boxes.clear();
        WriteRaw(PathOf("odd.txt"), c.bytes);
        FakePanel panel;
        FillDistinct(panel);
        const QStringList before = panel.State();
        Load(panel, PathOf("odd.txt"));
        if (c.music00 < 0) {
            EXPECT_EQ(panel.State(), before) << c.name;
            EXPECT_EQ(boxes.shown().size(), 1) << c.name;
        } else {
            EXPECT_EQ(panel.tables.MusicParams(0, 0).Value, c.music00) << c.name;
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
        }
    }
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

// A file the load refuses or misreads must not be turned by a save into one
// that loads something other than what was saved.
TEST_F(ConfigFileTest, WhatASaveWritesOverAnOddFileLoadsBackValueForValue)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"two UTF-8 marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Main]\r\nType=QVN-426ZT\r\n"},
        {"UTF-8 mark then a UTF-16 one", "\xEF\xBB\xBF\xFF\xFE[Main]\r\nType=QVN-426ZT\r\n"},
        {"one UTF-8 mark", "\xEF\xBB\xBF[Main]\r\nType=QVN-426ZT\r\nMusic0.0=1\r\n"},
    };
    for (const auto& c : cases) {
        WriteRaw(PathOf("odd.txt"), c.bytes);
        boxes.clear();
        beeps = 0;
        FakePanel source;
        FillDistinct(source);
        Save(source, PathOf("odd.txt"));
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
        EXPECT_EQ(beeps, 0) << c.name;

        FakePanel target;
        Load(target, PathOf("odd.txt"));
        EXPECT_EQ(target.State(), source.State()) << c.name;
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
    }
}

TEST_F(ConfigFileTest, AProtectedFileIsNotReplacedAndTheSaveSaysWhy)
{
    const QString path = PathOf("protected.txt");
    FakePanel original;
    Save(original, path);
    const QByteArray before = ReadRaw(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    FakePanel panel;
    FillDistinct(panel);
    Save(panel, path);
    EXPECT_EQ(ReadRaw(path), before);
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("无法保存配置文件")) << boxes.shown()[0].text.toStdString();
    EXPECT_TRUE(boxes.shown()[0].text.contains(path));
    EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Exclamation);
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

// The bad line is shown so that the operator can find it, not whole: a long
// value would make a box taller than the screen.
TEST_F(ConfigFileTest, TheBadLineIsShownShortAndPrintable)
{
    const struct {
        const char* name;
        QString value;
        QString shown;  // the message's last line
    } cases[] = {
        {"short", "ten", "Eff1.9=ten"},
        {"long", QString(300000, u'7'), "Eff1.9=" + QString(73, u'7') + QChar(0x2026)},
        {"controls", QStringLiteral("a\x01" "b\x1B[2Jc\x7F"), "Eff1.9=a\\x01b\\x1B[2Jc\\x7F"},
        {"direction marks", QStringLiteral("x\u202Ey\u200Bz"), "Eff1.9=x\\u202Ey\\u200Bz"},
        {"beyond the BMP, printable", QStringLiteral("\U0001F3A4\U00020000"), QStringLiteral("Eff1.9=\U0001F3A4\U00020000")},
        {"beyond the BMP, a format character", QStringLiteral("a\U000E0001b"), "Eff1.9=a\\U000E0001b"},
    };
    for (const auto& c : cases) {
        const QString path = SavedFileWith("Eff1.9", c.value);
        boxes.clear();
        FakePanel panel;
        Load(panel, path);
        ASSERT_EQ(boxes.shown().size(), 1) << c.name;
        const QString text = boxes.shown()[0].text;
        EXPECT_TRUE(text.startsWith(DataErrorMessage())) << c.name;
        EXPECT_EQ(text.split("\r\n").last(), c.shown) << c.name;
    }
}

TEST_F(ConfigFileTest, TheRealDataErrorBoxFitsOnTheSmallestScreen)
{
    InstallMessageBoxService(nullptr);  // the real boxes, closed below as soon as they show
    QSize shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->frameGeometry().size();
            box->close();
        }
    });
    closer.start(10);
    const QString path = SavedFileWith("Mic0.0", QString(300000, u'8'));
    FakePanel panel;
    Load(panel, path);
    InstallMessageBoxService(&boxes);
    ASSERT_TRUE(shown.isValid());
    EXPECT_LE(shown.width(), 930);
    EXPECT_LE(shown.height(), 560);
}

// The Save dialog's question is asked for the file the save will write,
// after ".txt" is added, and only when that file exists.
TEST_F(ConfigFileTest, TheOverwriteQuestionJudgesTheFileThatWillBeWritten)
{
    const QByteArray existing = "[Main]\r\nType=QVN-426ZT\r\nNote=kept\r\nMUTE=0\r\n";
    const struct {
        const char* name;
        const char* typed;
        const char* exists;   // a file already there, or ""
        bool answer;
        const char* asked;    // the file the question names, or ""
        bool written;
    } cases[] = {
        {"typed without .txt over name.txt, No", "room", "room.txt", false, "room.txt", false},
        {"typed without .txt over name.txt, Yes", "room", "room.txt", true, "room.txt", true},
        {"typed with .TXT over it, No", "ROOM.TXT", "ROOM.TXT", false, "ROOM.TXT", false},
        {"typed with .txt over it, Yes", "room.txt", "room.txt", true, "room.txt", true},
        {"a new file", "fresh", "", true, "", true},
        {"only the name as typed exists", "room", "room", true, "", true},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString typed = folder.filePath(c.typed);
        const QString written = typed.endsWith(".txt", Qt::CaseInsensitive) ? typed : typed + ".txt";
        if (*c.exists)
            WriteRaw(folder.filePath(c.exists), existing);
        boxes.clear();
        beeps = 0;
        const qsizetype askedBefore = dialogs.askedToOverwrite().size();
        dialogs.AnswerOverwriteNext(c.answer);
        FakePanel panel;
        FillDistinct(panel);
        Save(panel, typed);

        const QStringList asked = dialogs.askedToOverwrite().mid(askedBefore);
        EXPECT_EQ(asked, *c.asked ? QStringList{folder.filePath(c.asked)} : QStringList()) << c.name;
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
        EXPECT_EQ(beeps, 0) << c.name;
        if (!c.written) {
            EXPECT_EQ(ReadRaw(written), existing) << c.name;
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.exists}) << c.name;
            continue;
        }
        FakePanel reloaded;
        Load(reloaded, written);
        EXPECT_EQ(reloaded.State(), panel.State()) << c.name;
        if (QString(c.exists) == QFileInfo(written).fileName()) {
            EXPECT_EQ(ProfileFile::ReadValue(written, "Main", "Note"), QStringLiteral("kept")) << c.name;
        }
        if (QString(c.exists) == "room") {
            EXPECT_EQ(ReadRaw(folder.filePath("room")), existing) << c.name;
        }
    }
}

// A file that is not text, or not a file at all, is refused by RECALL and by
// SAVE with its reason, and stays byte for byte.
TEST_F(ConfigFileTest, AFileThatIsNotTextOrNotAFileIsRefusedEitherWayAndKept)
{
    const QByteArray utf16le("[\0M\0a\0i\0n\0]\0\r\0\n\0T\0y\0p\0e\0=\0Q\0\r\0\n\0", 30);
    QByteArray utf16be = utf16le;
    utf16be.prepend('\0').chop(1);
    const QString socketPath = PathOf("socket.txt");
    const BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());

    const struct {
        const char* name;
        QByteArray bytes;  // written to the file first; empty for the socket
        FileFailure::Kind reason;
    } cases[] = {
        {"UTF-16LE without a mark", utf16le, FileFailure::NotText},
        {"UTF-16BE without a mark", utf16be, FileFailure::NotText},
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
        EXPECT_EQ(boxes.texts(), QStringList{CannotReadMessage(path, {c.reason})}) << c.name;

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
    EXPECT_EQ(FailureReason({FileFailure::NotText}), QStringLiteral("文件是 UTF-16 编码的，请另存为 UTF-8 或 ANSI 文本。"));
    EXPECT_EQ(FailureReason({FileFailure::NotARegularFile}),
              QStringLiteral("这不是普通文件（可能是管道或设备），不能用作配置文件。"));
}

// A file name in a message is shown with the same care as a bad line: a line
// break or a direction control in it cannot break or turn the message.
TEST_F(ConfigFileTest, AFileNameInAMessageShowsItsControlsAsCodes)
{
    const QString name = QStringLiteral("a\nb\u202Ec.txt");
    const QString path = PathOf(name);
    WriteRaw(path, QByteArray("[Main]\0", 7));
    FakePanel panel;
    Load(panel, path);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains("a\\x0Ab\\u202Ec.txt")) << boxes.shown()[0].text.toStdString();
    EXPECT_FALSE(boxes.shown()[0].text.contains(QChar(0x202E)));
    EXPECT_EQ(boxes.shown()[0].text.count('\n'), 3);  // only the message's own line breaks
}
