/*
 * Saves the window's settings with SaveConfigFile and loads them back with LoadConfigFile, then
 * compares snapshots of every table cell, switch and channel box. A load must restore the values
 * without raising control events and without changing the selected presets, and it applies volume
 * pairs by the boxes' own rules. The fixture queues one file-dialog answer in a temporary
 * directory before each call, so every Save or Load opens exactly one dialog. Hand-edited cases
 * overwrite single keys of the Main section through ProfileFile::WriteValue between a save and a
 * load.
 */
#include "controls/C_Button/C_Button.h"
#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_Option/C_Option.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/TextBox.h"
#include "params/ConfigFile.h"
#include "params/ConfigFileMessages.h"
#include "platform/ProfileFile.h"
#include "support/RecordingFileDialog.h"
#include "tests/mainwindow/MainFrmFixture.h"

#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Everything of the window that the settings file holds or must leave alone,
// one "name=value" line each.
QStringList StateOf(const MainFrm& frm)
{
    QStringList out;
    // Cells are listed table by table in row-major order under CellKey names, so two snapshots
    // compare line by line and a difference names its cell.
    for (PresetTable t : AllPresetTables) {
        const ParamTable& cells = frm.Presets.Table(t);
        for (int r = 0; r < cells.Rows(); ++r)
            for (int c = 0; c < cells.Columns(); ++c)
                out << CellKey(t, r, c) + "=" + QString::number(cells(r, c).Value);
    }
    for (int i = 0; i < 3; ++i)
        out << QStringLiteral("input%1=%2").arg(i).arg(frm.InputOption(i));
    out << QStringLiteral("exciter=%1").arg(frm.Exciter()) << QStringLiteral("mute=%1").arg(frm.MuteLock(0))
        << QStringLiteral("lock=%1").arg(frm.MuteLock(1));
    // Each box records its spin value, text and foreground colour together, so a load that leaves
    // an edit marked shows up as a difference.
    for (int i = 0; i < 9; ++i)
        out << QStringLiteral("box%1=%2 '%3' colour %4")
                   .arg(i)
                   .arg(frm.VScroll1[i]->value())
                   .arg(frm.Text1[i]->text())
                   .arg(frm.Text1[i]->ForeColor());
    return out;
}

// Counts every event the window's controls raise toward their handlers.
std::shared_ptr<int> CountControlEvents(MainFrm& frm)
{
    // The counter is shared by every lambda, so it outlives this call; the connections last as
    // long as the controls.
    auto count = std::make_shared<int>(0);
    auto bump = [count] { ++*count; };
    for (C_ScrollBar* f : frm.findChildren<C_ScrollBar*>())
        QObject::connect(f, &C_ScrollBar::Scroll, bump);
    for (C_FlagBar* f : frm.findChildren<C_FlagBar*>())
        QObject::connect(f, &C_FlagBar::Click, bump);
    for (C_OptionEx* o : frm.findChildren<C_OptionEx*>())
        QObject::connect(o, &C_OptionEx::Click, bump);
    for (C_Option* o : frm.findChildren<C_Option*>())
        QObject::connect(o, &C_Option::Click, bump);
    for (C_Button* b : frm.findChildren<C_Button*>())
        QObject::connect(b, &C_Button::Click, bump);
    for (C_ComboBox* c : frm.findChildren<C_ComboBox*>())
        QObject::connect(c, &C_ComboBox::Click, [count](int&) { ++*count; });
    return count;
}

// Sets a channel's applied pair and program through its spin bars.
void SetChannel(MainFrm& frm, int channel, int initial, int maximum, int program)
{
    // Boxes come in threes per channel: initial, maximum, program. Zeroing the initial first keeps
    // an old initial from blocking a lower maximum. For example, going from 30/80 to 10/20 sets
    // initial 0, then maximum 20, then initial 10.
    frm.VScroll1[3 * channel]->setValue(0);
    frm.VScroll1[3 * channel + 1]->setValue(maximum);
    frm.VScroll1[3 * channel]->setValue(initial);
    frm.VScroll1[3 * channel + 2]->setValue(program);
}

class SettingsFile : public MainFrmFixture {
protected:
    void Save(const QString& name)
    {
        // The answer is queued before the call, so the dialog that the call opens returns this
        // path.
        dialogs.AnswerNext(dir.filePath(name));
        SaveConfigFile(*frm);
    }
    void Load(const QString& name)
    {
        dialogs.AnswerNext(dir.filePath(name));
        LoadConfigFile(*frm);
    }

    // A window whose every value differs from the factory ones.
    void FillDistinct()
    {
        // Because 41 is odd, n*41 mod 256 gives a different byte for each of up to 256 consecutive
        // n; for n = 1, 2, 3 that is 41, 82, 123.
        int n = 1;
        for (PresetTable t : AllPresetTables) {
            ParamTable& cells = frm->Presets.Table(t);
            for (int r = 0; r < cells.Rows(); ++r)
                for (int c = 0; c < cells.Columns(); ++c)
                    cells(r, c).Value = static_cast<unsigned char>(n++ * 41 % 256);
        }
        frm->ShowModeValues();
        frm->C_OptionEx2[1]->setValue(false);
        frm->C_OptionEx2[2]->setValue(true);
        frm->C_FlagBar1->setValue(true);
        frm->C_OptionEx3[0]->setValue(true);
        SetChannel(*frm, 0, 10, 70, 3);
        SetChannel(*frm, 1, 0, 80, 5);
        SetChannel(*frm, 2, 79, 80, 7);
    }

    QTemporaryDir dir;
    RecordingFileDialog dialogs;
};

}  // namespace

TEST_P(SettingsFile, ALoadIntoAResetWindowGivesBackEveryValueAndSendsNothing)
{
    FillDistinct();
    frm->Presets.MusicMode = 3;
    frm->Presets.MicMode = 2;
    frm->ShowModeValues();
    // The reset and the other preset choices make the state differ, and ASSERT_NE keeps the later
    // equality from being vacuous.
    const QStringList saved = StateOf(*frm);
    Save(QStringLiteral("room"));

    frm->ResetToDefaults();
    frm->Presets.MusicMode = 1;
    frm->Presets.MicMode = 4;
    frm->C_ComboBox1->setTopIndex(1);
    frm->ShowModeValues();
    ASSERT_NE(StateOf(*frm), saved);
    const std::shared_ptr<int> events = CountControlEvents(*frm);

    // The save under room reads back as room.txt, so the saved file carries that extension.
    Load(QStringLiteral("room.txt"));
    EXPECT_EQ(StateOf(*frm), saved);
    EXPECT_EQ(*events, 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The selected presets stay; the faders show the file's values of them.
    EXPECT_EQ(frm->Presets.MusicMode, 1);
    EXPECT_EQ(frm->Presets.MicMode, 4);
    EXPECT_EQ(frm->Presets.EffectSel, 0);
    EXPECT_EQ(frm->C_ComboBox1->TopIndex(), 1);
    EXPECT_EQ(frm->C_ComboBox1->Caption(), "MUSIC2");
    EXPECT_EQ(frm->C_ScrollBar7[0]->Value(), frm->Presets.MusicParams(1, 0).Value);
    EXPECT_EQ(frm->Text1[2]->text(), "MUS4");
    EXPECT_EQ(frm->Text1[8]->text(), "EFF4");

    // One dialog per call, Save then Open, each owned by the window.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].kind, FileDialogRequest::Save);
    EXPECT_EQ(dialogs.shown()[1].kind, FileDialogRequest::Open);
    EXPECT_EQ(dialogs.shown()[0].owner, frm.get());
    EXPECT_EQ(dialogs.shown()[1].owner, frm.get());
}

TEST_P(SettingsFile, AVolumePairLoadsWholeWhateverPairTheWindowHad)
{
    SetChannel(*frm, 0, 50, 80, 0);  // the file's pair: above the window's maximum below
    SetChannel(*frm, 1, 10, 20, 0);  // the file's pair: below the window's initial volume below
    Save(QStringLiteral("pairs.txt"));

    SetChannel(*frm, 0, 20, 40, 0);
    SetChannel(*frm, 1, 30, 80, 0);
    Load(QStringLiteral("pairs.txt"));
    // Both pairs come back whole, even though the window's pairs before the load would have
    // limited them one box at a time.
    EXPECT_EQ(frm->VScroll1[0]->value(), 50);
    EXPECT_EQ(frm->VScroll1[1]->value(), 80);
    EXPECT_EQ(frm->VScroll1[3]->value(), 10);
    EXPECT_EQ(frm->VScroll1[4]->value(), 20);
    EXPECT_EQ(frm->Text1[0]->text(), "50");
    EXPECT_EQ(frm->Text1[4]->text(), "20");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(SettingsFile, ALoadedBoxIsAppliedEvenOverAnUnfinishedEdit)
{
    Save(QStringLiteral("same.txt"));
    const QString initial = frm->Text1[3]->text();
    // Typing marks the box with colour 0x0000FF until it is applied; the load overwrites the text
    // and clears the mark on all nine boxes.
    frm->Text1[3]->setText(QStringLiteral("45"));  // typed, Enter not yet pressed
    ASSERT_EQ(frm->Text1[3]->ForeColor(), 0x0000FFu);

    Load(QStringLiteral("same.txt"));
    EXPECT_EQ(frm->Text1[3]->text(), initial);
    EXPECT_EQ(frm->Text1[3]->ForeColor(), 0u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(frm->Text1[i]->ForeColor(), 0u) << "box " << i;
}

TEST_P(SettingsFile, ALoadedMaximumBelowTheChannelFaderLowersItWithoutSending)
{
    SetChannel(*frm, 2, 10, 30, 0);
    Save(QStringLiteral("low.txt"));
    SetChannel(*frm, 2, 10, 80, 0);
    // The fader stands at 70. A loaded maximum of 30 pulls it to 30 without raising a counted
    // event.
    frm->C_ScrollBar4[2]->setValue(70);
    const std::shared_ptr<int> events = CountControlEvents(*frm);

    Load(QStringLiteral("low.txt"));
    EXPECT_EQ(frm->C_ScrollBar4[2]->Value(), 30);
    EXPECT_EQ(*events, 0);
}

// A hand-edited pair out of order goes through the boxes' own rules, one box
// after the other: the initial volume against the window's maximum, then the
// maximum against the initial volume just applied.
TEST_P(SettingsFile, AHandEditedVolumePairOutOfOrderTakesTheBoxesOwnRules)
{
    // Each case is the file's initial and maximum, the window's maximum before the load, and the
    // applied pair. For example, 60/50 over a window maximum of 40 clamps the initial to 40 and
    // keeps 50, because 50 is not below 40.
    const struct {
        const char* initial;
        const char* maximum;
        int windowMaximum;
        int appliedInitial;
        int appliedMaximum;
    } cases[] = {
        {"90", "80", 80, 80, 80},
        {"60", "50", 80, 60, 60},
        {"60", "50", 40, 40, 50},
        {"120", "30", 70, 70, 70},
        {"50", "70", 40, 50, 70},  // in order: the window's old maximum does not hold it down
    };
    // This save gives a complete file; each case then overwrites only VOL0.0 and VOL0.1.
    Save(QStringLiteral("hand.txt"));
    for (const auto& c : cases) {
        ASSERT_TRUE(ProfileFile::WriteValue(dir.filePath("hand.txt"), "Main", "VOL0.0", c.initial));
        ASSERT_TRUE(ProfileFile::WriteValue(dir.filePath("hand.txt"), "Main", "VOL0.1", c.maximum));
        // The window's pair is set again before each load, so the cases do not depend on one
        // another.
        SetChannel(*frm, 0, 0, c.windowMaximum, 0);
        boxes.clear();
        Load(QStringLiteral("hand.txt"));
        const std::string name = std::string(c.initial) + "/" + c.maximum + " over max " + std::to_string(c.windowMaximum);
        EXPECT_TRUE(boxes.shown().isEmpty()) << name;
        EXPECT_EQ(frm->VScroll1[0]->value(), c.appliedInitial) << name;
        EXPECT_EQ(frm->VScroll1[1]->value(), c.appliedMaximum) << name;
        EXPECT_EQ(frm->Text1[0]->text(), QString::number(c.appliedInitial)) << name;
        EXPECT_EQ(frm->Text1[1]->text(), QString::number(c.appliedMaximum)) << name;
    }
}

TEST_P(SettingsFile, AMaximumTheSpinBarCannotHoldIsADataError)
{
    Save(QStringLiteral("bad.txt"));
    // Each listed maximum for channel 1 produces exactly one box starting with DataErrorMessage;
    // 81 is one above the spin bar's top of 80.
    for (const char* maximum : {"81", "x", "", "-1"}) {
        ASSERT_TRUE(ProfileFile::WriteValue(dir.filePath("bad.txt"), "Main", "VOL1.1", maximum));
        boxes.clear();
        Load(QStringLiteral("bad.txt"));
        ASSERT_EQ(boxes.shown().size(), 1) << maximum;
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(DataErrorMessage())) << maximum;
    }
}

INSTANTIATE_FOR_BOTH_LAYOUTS(SettingsFile);
