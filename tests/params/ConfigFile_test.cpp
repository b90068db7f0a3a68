/*
 * Drives the panel's configuration save and load end to end on files in a temporary folder.
 * FakePanel stands in for the window, Save and Load go through the file dialogs, and boxes,
 * dialogs and beeps record the message boxes, dialogs and beeps that result. Most tests first fill
 * a panel with distinct values through FillDistinct, so any key that is applied or skipped shows
 * in State(), the panel's key=value lines in file order. Together the tests pin down the file
 * layout, the .txt naming rule, the model check, where a load stops on bad data, how numbers are
 * rounded, and that a save keeps what other programs put in the file.
 */
#include "params/ConfigFileMessages.h"
#include "support/QtPrinters.h"
#include "tests/params/ConfigFileFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>

TEST_F(ConfigFileTest, SaveThenLoadGivesBackEveryValueButNotTheSelectedPresets)
{
    FakePanel source;
    FillDistinct(source);
    // The typed name has no extension, so the file lands at abc.txt and no file named abc is
    // created.
    Save(source, PathOf("abc"));
    ASSERT_TRUE(QFile::exists(PathOf("abc.txt")));
    EXPECT_FALSE(QFile::exists(PathOf("abc")));

    FakePanel target;
    // These selectors are set to values that differ from the source's, so the test can show that a
    // load leaves the selected presets untouched.
    target.tables.MusicMode = 1;
    target.tables.MicMode = 4;
    Load(target, PathOf("abc.txt"));
    EXPECT_EQ(target.State(), source.State());
    // One refresh of the panel after a successful load.
    EXPECT_EQ(target.shown, 1);
    EXPECT_EQ(target.tables.MusicMode, 1);
    EXPECT_EQ(target.tables.MicMode, 4);
    EXPECT_EQ(target.tables.EffectSel, 0);
    EXPECT_EQ(target.text[2], "prog3");  // the program boxes were refreshed
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(beeps, 0);
    // The save dialog belongs to the source panel's window and the load dialog to the target's, in
    // that order.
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
    // A new file is the section line and the Type line, followed by State() exactly.
    expected += source.State();
    QByteArray bytes = ReadRaw(PathOf("order.txt"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    bytes.chop(2);
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The four tables hold 108 + 54 + 16 + 20 = 198 cells, and 13 more keys follow them; with Type
    // that makes 212 keys.
    EXPECT_EQ(lines.size(), 213);  // the section line and 212 keys
    EXPECT_EQ(lines, expected);
    // Index 109 skips the section and Type lines to reach State() index 107, which is the last
    // Music cell (5 * 18 + 17 = 107). The first Mic cell follows it directly, so the tables are
    // written one after another, row by row.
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
    // Exactly one file per case, with no hidden or temporary files left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(ConfigFileTest, CancellingEitherDialogDoesNothing)
{
    FakePanel panel;
    FillDistinct(panel);
    const QStringList before = panel.State();
    // With no path given, both dialogs are cancelled. Loading a file that does not exist is
    // treated the same way: no message and no change.
    SaveConfigFile(panel);
    LoadConfigFile(panel);
    Load(panel, PathOf("does-not-exist.txt"));
    EXPECT_EQ(panel.State(), before);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Each of the three calls opened its dialog once.
    ASSERT_EQ(dialogs.shown().size(), 3);
}

TEST_F(ConfigFileTest, MissingKeysLoadTheirDefaults)
{
    // Only the model line and a single cell are present, so every other key must fall back to its
    // default.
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
    // The spin defaults repeat 0, 80, 0 for each of the three groups.
    EXPECT_EQ(panel.spin, (std::array<int, 9>{0, 80, 0, 0, 80, 0, 0, 80, 0}));
}

TEST_F(ConfigFileTest, AFileOfAnotherModelIsRefusedBeforeAnythingChanges)
{
    // The cases are no Type line at all, the right name in lower case (so the comparison is
    // case-sensitive), a prefix of the name, and the literal text NULL.
    for (const char* type : {"", "qvn-426zt", "QVN-426", "NULL"}) {
        const QByteArray typeLine = *type ? QByteArray("Type=") + type + "\r\n" : QByteArray();
        // Music0.0 and INPUTSELECT follow the bad Type line. Because they are refused as well, the
        // model check must come before any key is applied.
        WriteRaw(PathOf("other.txt"), "[Main]\r\n" + typeLine + "Music0.0=5\r\nINPUTSELECT=0\r\n");
        FakePanel panel;
        FillDistinct(panel);
        const QStringList before = panel.State();
        boxes.clear();
        Load(panel, PathOf("other.txt"));
        EXPECT_EQ(panel.State(), before) << type;
        // A refused file does not refresh the panel.
        EXPECT_EQ(panel.shown, 0);
        ASSERT_EQ(boxes.shown().size(), 1) << type;
        EXPECT_EQ(boxes.shown()[0].text, "您选择的文件不是QVN-426ZT的配置文件。");
        EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Critical);
    }
}

namespace {
// One corrupted key, and the value that replaces it, in an otherwise valid saved file.
struct BadKeyCase {
    const char* key;
    const char* value;
    bool inputsCleared;  // the bad key is the input: the options were switched off before it
};
// Lets gtest name each parameter case as key=value in its output.
void PrintTo(const BadKeyCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }
}  // namespace

class ConfigFileBadKey : public ConfigFileTest, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(ConfigFileBadKey, StopsAtTheBadKeyKeepingWhatCameBefore)
{
    const BadKeyCase& c = GetParam();
    FakePanel source;
    FillDistinct(source);
    const QStringList fromFile = source.State();
    // Saves FillDistinct values with only c.key changed to c.value.
    const QString path = SavedFileWith(c.key, c.value);

    FakePanel panel;
    // A fresh panel, so the keys at and after the bad one must keep these starting values.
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
    // The panel is refreshed once when the bad key comes after the tables (INPUTSELECT, EX or a
    // VOL key). It is not refreshed when the load stops inside the tables.
    EXPECT_EQ(panel.shown, QString(c.key).startsWith("INPUTSELECT") || QString(c.key).startsWith("VOL") ||
                                   QString(c.key) == "EX" ? 1 : 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(DataErrorMessage()));
    // The message starts with the shared data-error text and names the bad key.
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
    // No input on is saved as INPUTSELECT=3, the same value a bad INPUTSELECT leaves on the panel.
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("noinput.txt"), "Main", "INPUTSELECT"), QStringLiteral("3"));
    FakePanel panel;
    Load(panel, PathOf("noinput.txt"));
    EXPECT_EQ(panel.State(), source.State());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ConfigFileTest, ASaveKeepsForeignKeysAndSections)
{
    // The existing section is spelled "[main]"; it still matches "Main" and keeps its spelling. A
    // foreign key, a stale MUTE, and a second section after a blank line are all present.
    WriteRaw(PathOf("shared.txt"), "[main]\r\nNote=tuned for room 3\r\nMUTE=0\r\n\r\n[Mine]\r\nx=1\r\n");
    FakePanel panel;
    FillDistinct(panel);
    Save(panel, PathOf("shared.txt"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("shared.txt"), "Main", "Note"), QStringLiteral("tuned for room 3"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("shared.txt"), "Mine", "x"), QStringLiteral("1"));
    EXPECT_EQ(ProfileFile::ReadValue(PathOf("shared.txt"), "Main", "MUTE"), QStringLiteral("1"));
    const QByteArray bytes = ReadRaw(PathOf("shared.txt"));
    // Existing keys are updated in place (MUTE=0 becomes 1), and new keys are appended after them,
    // starting with Type.
    EXPECT_TRUE(bytes.startsWith("[main]\r\nNote=tuned for room 3\r\nMUTE=1\r\nType=QVN-426ZT\r\n"));
    // The last new key, VOL2.2, ends the section, and the blank line and the [Mine] section after
    // it survive byte for byte.
    EXPECT_TRUE(bytes.endsWith("VOL2.2=7\r\n\r\n[Mine]\r\nx=1\r\n"));
    FakePanel reloaded;
    Load(reloaded, PathOf("shared.txt"));
    EXPECT_EQ(reloaded.State(), panel.State());
}

// The question may stay open for long: what another program writes to the
// file meanwhile is kept by the save that follows the Yes.
TEST_F(ConfigFileTest, ASaveKeepsWhatChangedInTheFileWhileTheQuestionWasOpen)
{
    const QString path = PathOf("shared.txt");
    WriteRaw(path, "[Main]\r\nType=QVN-426ZT\r\n");
    // Runs while the overwrite question is open and adds a section to the file being asked about.
    dialogs.WhileAsking([](const QString& asked) {
        ASSERT_TRUE(ProfileFile::WriteValue(asked, "Other", "tool", "added while asked"));
    });
    FakePanel panel;
    FillDistinct(panel);
    Save(panel, path);
    // Clears the hook so later saves in this fixture are not affected.
    dialogs.WhileAsking(nullptr);

    EXPECT_EQ(dialogs.askedToOverwrite(), QStringList{path});
    // The save that follows the Yes re-read the file, so the section added meanwhile is still
    // there.
    EXPECT_EQ(ProfileFile::ReadValue(path, "Other", "tool"), QStringLiteral("added while asked"));
    FakePanel reloaded;
    Load(reloaded, path);
    EXPECT_EQ(reloaded.State(), panel.State());
}

// Files an operator may pick by mistake or that other tools have touched:
// each loads soundly or is refused with a message, and nothing is lost.
TEST_F(ConfigFileTest, OddFilesLoadSoundlyOrAreRefusedWithAMessage)
{
    // The model line and one cell that every accepted variant must yield as Music0.0=7.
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
        // -1 means refused: one message box and an unchanged panel.
        if (c.music00 < 0) {
            EXPECT_EQ(panel.State(), before) << c.name;
            EXPECT_EQ(boxes.shown().size(), 1) << c.name;
        } else {
            EXPECT_EQ(panel.tables.MusicParams(0, 0).Value, c.music00) << c.name;
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
        }
    }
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
        // A save over any of these files neither complains nor beeps.
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
        EXPECT_EQ(beeps, 0) << c.name;

        FakePanel target;
        Load(target, PathOf("odd.txt"));
        // Value for value, what was saved is what loads.
        EXPECT_EQ(target.State(), source.State()) << c.name;
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
    }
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
        // A fresh folder for each case, so files from one case cannot affect another.
        QTemporaryDir folder;
        const QString typed = folder.filePath(c.typed);
        // The same rule the save uses: ".txt" is added unless the name already ends with it,
        // ignoring case.
        const QString written = typed.endsWith(".txt", Qt::CaseInsensitive) ? typed : typed + ".txt";
        if (*c.exists)
            WriteRaw(folder.filePath(c.exists), existing);
        boxes.clear();
        beeps = 0;
        // askedToOverwrite() builds up across cases, so only the entries added by this save are
        // compared.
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
            // Answering No writes nothing: the old bytes stay as they were and no other file
            // appears.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.exists}) << c.name;
            continue;
        }
        FakePanel reloaded;
        Load(reloaded, written);
        EXPECT_EQ(reloaded.State(), panel.State()) << c.name;
        if (QString(c.exists) == QFileInfo(written).fileName()) {
            // Overwriting an existing file keeps its foreign keys.
            EXPECT_EQ(ProfileFile::ReadValue(written, "Main", "Note"), QStringLiteral("kept")) << c.name;
        }
        if (QString(c.exists) == "room") {
            EXPECT_EQ(ReadRaw(folder.filePath("room")), existing) << c.name;
        }
    }
}
