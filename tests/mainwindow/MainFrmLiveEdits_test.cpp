/*
 * Checks how live edits on the linked panel reach the preset tables and the processor. Faders,
 * switches and preset or effect choices store into ParamTable rows and, with the link up, send
 * live write frames. RowFrames and Column build the expected frames and column snapshots that the
 * tests compare against the processor's record and the tables. After a setup choice, tests clear
 * the processor's record so that HexFrames holds only the edit under test. LookDuringTheWait lets
 * a test sample the window while a frame waits for its reply.
 */
#include "controls/C_Option/C_Option.h"
#include "link/DeviceLink.h"
#include "mainwindow/TextBox.h"
#include "tests/mainwindow/LinkedMainFrmFixture.h"

#include <QApplication>
#include <QScrollBar>

namespace {

using LiveEdits = LinkedMainFrm;

// The frames a preset row goes out as: one live write per column.
QStringList RowFrames(int group, int rowByte, const ParamTable& table, int row)
{
    // Each frame is "CD02" followed by group, row byte, parameter number and value, each as two
    // uppercase hex digits; e.g. group 0, row byte 2, parameter 3, value 12 gives "CD020002030C".
    QStringList frames;
    for (int c = 0; c < table.Columns(); ++c)
        frames << QStringLiteral("CD02%1%2%3%4")
                      .arg(group, 2, 16, QLatin1Char('0'))
                      .arg(rowByte, 2, 16, QLatin1Char('0'))
                      .arg(table(row, c).ParamNo, 2, 16, QLatin1Char('0'))
                      .arg(table(row, c).Value, 2, 16, QLatin1Char('0'))
                      .toUpper();
    return frames;
}

std::vector<int> Column(const ParamTable& table, int column)
{
    // Takes one column across every row, so a test can show that an edit changed only the chosen
    // preset's entry.
    std::vector<int> values;
    for (int r = 0; r < table.Rows(); ++r)
        values.push_back(table(r, column).Value);
    return values;
}

}  // namespace

TEST_P(LiveEdits, AMusicFaderSendsItsTagAndValueForTheChosenPresetAndIsDeafMeanwhile)
{
    Choose(frm->C_ComboBox1, 2);
    ASSERT_EQ(frm->Presets.MusicMode, 2);
    // Drops the frames the preset choice sent, leaving only the fader's.
    processor.ClearRecord();
    const std::vector<int> before = Column(frm->Presets.MusicParams, 3);

    C_ScrollBar* fader = frm->C_ScrollBar7[3];  // 1KHz, Tag 3
    bool enabledDuringWait = true;
    // The callback sees the fader disabled while its frame waits for a reply; once the reply is
    // in, the fader is enabled again.
    LookDuringTheWait([&] { enabledDuringWait = fader->Enabled(); });
    DragFader(fader, 12);

    // Group 0, row byte 2 (the chosen MusicMode), tag 3, value 0x0C = 12.
    EXPECT_EQ(HexFrames(), QStringList{"CD020002030C"});
    EXPECT_EQ(processor.Setting(0, 2, 3), 12);
    std::vector<int> expected = before;
    // Only row 2, the chosen preset, changes; every other row keeps its value.
    expected[2] = 12;
    EXPECT_EQ(Column(frm->Presets.MusicParams, 3), expected);
    EXPECT_FALSE(enabledDuringWait);
    EXPECT_TRUE(fader->Enabled());
    EXPECT_TRUE(ControlsFree(*frm)) << "a fader holds only itself";
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The window is held while a preset row goes out, which takes the keyboard
// focus from its controls; keys typed afterwards (the log key w among them)
// must still find the list the operator used.
TEST_P(LiveEdits, AChosenPresetListKeepsTheKeyboardFocus)
{
    Choose(frm->C_ComboBox1, 4);
    ASSERT_EQ(frm->Presets.MusicMode, 4);
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_EQ(QApplication::focusWidget(), frm->C_ComboBox1);
}

TEST_P(LiveEdits, AGlobalFaderStoresInEveryRowButSendsOneFrame)
{
    frm->Presets.MicMode = 4;
    C_ScrollBar* fader = frm->C_ScrollBar1[0];  // 57Hz, Tag 0
    fader->setValueGlobal(true);
    DragFader(fader, 15);
    // One frame goes out for MicMode 4 (row byte 04) with value 0x0F = 15, yet all six rows of the
    // mic table take 15.
    EXPECT_EQ(HexFrames(), QStringList{"CD020104000F"});
    EXPECT_EQ(Column(frm->Presets.MicParams, 0), std::vector<int>(6, 15));
    EXPECT_TRUE(fader->Enabled());
}

TEST_P(LiveEdits, TheEchoPlusReverbRowWritesTheChosenProgram)
{
    Choose(frm->C_ComboBox3, 3);  // EFF2
    ASSERT_EQ(frm->Presets.EffectSel, 21);
    processor.ClearRecord();
    const int rowZeroBefore = frm->Presets.EffParams(0, 3).Value;

    DragFader(frm->C_ScrollBar2[3], 70);  // REV VOL, Tag 199

    // Row byte 0x15 is EffectSel 21, tag 0xC7 = 199, value 0x46 = 70; the value lands in EffParams
    // row 1 while row 0 keeps its value.
    EXPECT_EQ(HexFrames(), QStringList{"CD020215C746"});
    EXPECT_EQ(frm->Presets.EffParams(1, 3).Value, 70);
    EXPECT_EQ(frm->Presets.EffParams(0, 3).Value, rowZeroBefore);
}

TEST_P(LiveEdits, AnEchoFaderUnderAnEchoPlusReverbProgramTouchesNeitherTableNorProcessor)
{
    // Only reachable if the rows and the selector ever disagree.
    frm->Presets.EffectSel = 21;
    // The echo column is taken before the drag, to show that the table stays the same although the
    // fader itself moves.
    const std::vector<int> before = Column(frm->Presets.KtvParams, 2);
    C_ScrollBar* fader = frm->C_ScrollBar3[2];
    ASSERT_TRUE(fader->isVisible());
    DragFader(fader, 50);
    EXPECT_EQ(fader->Value(), 50);
    EXPECT_EQ(Column(frm->Presets.KtvParams, 2), before);
    EXPECT_TRUE(HexFrames().isEmpty());
    EXPECT_TRUE(fader->Enabled());
}

TEST_P(LiveEdits, OutputSwitchesStoreAndSendOneOrZero)
{
    Click(frm->C_Option1[1]);  // the page with the switches
    ASSERT_TRUE(frm->C_FlagBar3->isVisible());

    Slide(frm->C_FlagBar3, true);  // SUB Invert, Tag 28
    EXPECT_EQ(frm->Presets.MusicParams(0, 17).Value, 1);
    Slide(frm->C_FlagBar3, false);
    EXPECT_EQ(frm->Presets.MusicParams(0, 17).Value, 0);
    // EFF In C reads inverted: its on position is the value 0.
    Slide(frm->C_FlagBar2, true);
    // The expected value is read back from the switch, so the check holds whichever value its on
    // position gives; padded in decimal, which for 0 or 1 reads the same as hex.
    const int effInC = frm->C_FlagBar2->Value() ? 1 : 0;
    EXPECT_EQ(frm->Presets.MusicParams(0, 16).Value, effInC);

    // Tag 0x1C = 28 takes 1 then 0; tag 0x15 takes the EFF In C value.
    EXPECT_EQ(HexFrames(), (QStringList{"CD0200001C01", "CD0200001C00", QStringLiteral("CD02000015%1").arg(effInC, 2, 10, QLatin1Char('0'))}));
}

TEST_P(LiveEdits, AChannelFaderIsHeldAtItsMaximumBoxAndSendsTheHeldValue)
{
    frm->Text1[1]->setText("50");  // channel 0's maximum, applied as Enter does
    frm->ValidateTextPair(1);
    processor.ClearRecord();
    C_ScrollBar* fader = frm->C_ScrollBar4[0];

    // 61 is above the applied maximum of 50, so the fader stops at 50 and 0x32 goes out; 44 (0x2C)
    // passes unchanged.
    DragFader(fader, 61);
    EXPECT_EQ(fader->Value(), 50);
    DragFader(fader, 44);
    EXPECT_EQ(fader->Value(), 44);
    DragFader(fader, 50);
    EXPECT_EQ(fader->Value(), 50) << "the maximum itself is allowed";

    EXPECT_EQ(HexFrames(), (QStringList{"CD0206000032", "CD020600002C", "CD0206000032"}));
    EXPECT_EQ(processor.Setting(6, 0, 0), 50);
    EXPECT_TRUE(fader->Enabled());
}

TEST_P(LiveEdits, EachEffectProgramSendsItsWholeRowWithItsCode)
{
    struct Case {
        int item;
        int effectSel;
        bool ktv;
        int row;
    };
    // The third case repeats the second, choosing the program that is already chosen.
    for (const Case c : {Case{2, 20, false, 0}, Case{1, 1, true, 1}, Case{1, 1, true, 1}}) {
        processor.ClearRecord();
        bool heldDuringWait = false;
        LookDuringTheWait([&] { heldDuringWait = ControlsHeld(*frm); });
        Choose(frm->C_ComboBox3, c.item);

        EXPECT_EQ(frm->Presets.EffectSel, c.effectSel);
        const ParamTable& table = c.ktv ? frm->Presets.KtvParams : frm->Presets.EffParams;
        EXPECT_EQ(HexFrames(), RowFrames(2, c.effectSel, table, c.row)) << "item " << c.item;
        EXPECT_EQ(frm->C_ScrollBar3[0]->isVisible(), c.ktv);
        EXPECT_EQ(frm->C_ScrollBar2[0]->isVisible(), !c.ktv);
        EXPECT_TRUE(heldDuringWait);
        EXPECT_TRUE(ControlsFree(*frm));
    }
    // The record is cleared at every pass, so this counts only the repeated choice's frames.
    EXPECT_EQ(HexFrames().size(), 8) << "choosing the chosen program sends it again";
}

TEST_P(LiveEdits, APresetCutShortByAMissingReplyReportsOnceAndFreesTheWindow)
{
    // The processor stops answering at the fifth frame, so only the first five frames of row 1 go
    // out before the reply time-out.
    processor.SetSilentOnFrame(5);
    Choose(frm->C_ComboBox1, 1);

    EXPECT_EQ(HexFrames(), RowFrames(0, 1, frm->Presets.MusicParams, 1).mid(0, 5));
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Connected());
    // The panel keeps showing the chosen preset.
    EXPECT_EQ(frm->Presets.MusicMode, 1);
    // Item 1 shows as MUSIC2, and the faders keep row 1's values although the link has dropped.
    EXPECT_EQ(frm->C_ComboBox1->Caption(), "MUSIC2");
    EXPECT_EQ(frm->C_ScrollBar7[0]->Value(), frm->Presets.MusicParams(1, 0).Value);
}

TEST_P(LiveEdits, WithTheLinkDownEditsChangeThePanelOnly)
{
    Disconnect();
    frm->Presets.MusicMode = 3;
    const std::vector<int> before = Column(frm->Presets.MusicParams, 3);
    DragFader(frm->C_ScrollBar7[3], 17);
    std::vector<int> expected = before;
    expected[3] = 17;
    EXPECT_EQ(Column(frm->Presets.MusicParams, 3), expected);
    EXPECT_TRUE(frm->C_ScrollBar7[3]->Enabled());

    Choose(frm->C_ComboBox2, 5);
    EXPECT_EQ(frm->Presets.MicMode, 5);
    EXPECT_EQ(frm->C_ScrollBar1[0]->Value(), frm->Presets.MicParams(5, 0).Value);
    EXPECT_TRUE(ControlsFree(*frm));

    // A channel fader only clamps, and an emptied maximum box still holds it
    // at the maximum last applied.
    frm->Text1[4]->setText("40");
    frm->ValidateTextPair(4);
    frm->Text1[4]->setText("");
    DragFader(frm->C_ScrollBar4[1], 70);
    EXPECT_EQ(frm->C_ScrollBar4[1]->Value(), 40);
    EXPECT_TRUE(frm->C_ScrollBar4[1]->Enabled());

    EXPECT_TRUE(HexFrames().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_FOR_BOTH_LAYOUTS(LiveEdits);
