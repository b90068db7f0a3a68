/*
 * Checks how the window puts its preset tables onto faders, switches and pages in both layouts.
 * Each test changes Presets fields or clicks a control on the fixture's window, then calls the
 * method that redraws (ResetToDefaults, ShowModeValues, ShowEffectPage or C_Option1_Click), then
 * reads the controls back. It covers what loading shows, which table rows a reset displays,
 * clamping that affects only the display, and which fader group the page buttons and the effect
 * code make visible.
 */
#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_Option/C_Option.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/TextBox.h"
#include "tests/mainwindow/MainFrmFixture.h"

#include <QLabel>
#include <QScrollBar>

namespace {

// Reads each fader's Value in array order, so a whole group compares with one vector of length N.
template <std::size_t N>
std::vector<int> ValuesOf(const std::array<C_ScrollBar*, N>& faders)
{
    std::vector<int> values;
    for (const C_ScrollBar* f : faders)
        values.push_back(f->Value());
    return values;
}

// Counts faders that would show once their top-level window is shown, so the count does not depend
// on the window being on screen.
template <std::size_t N>
int CountVisible(const std::array<C_ScrollBar*, N>& faders)
{
    int n = 0;
    for (const C_ScrollBar* f : faders)
        n += f->isVisibleTo(f->window()) ? 1 : 0;
    return n;
}

using Presets = MainFrmFixture;

}  // namespace

TEST_P(Presets, LoadingShowsTheFirstPresetsAndTheFactoryValues)
{
    EXPECT_EQ(frm->C_ComboBox1->Caption(), "MUSIC1");
    EXPECT_EQ(frm->C_ComboBox2->Caption(), "MIC1");
    EXPECT_EQ(frm->C_ComboBox3->Caption(), "KTV1");
    EXPECT_EQ(frm->C_ComboBox1->ListCount(), 6);
    EXPECT_EQ(frm->C_ComboBox3->ListCount(), 4);
    EXPECT_TRUE(frm->Picture[0]->isVisibleTo(frm.get()));
    EXPECT_FALSE(frm->Picture[1]->isVisibleTo(frm.get()));
    EXPECT_TRUE(frm->Picture[3]->isVisibleTo(frm.get()));
    EXPECT_EQ(CountVisible(frm->C_ScrollBar3), 8);
    EXPECT_EQ(CountVisible(frm->C_ScrollBar2), 0);
    // Rows 1 to 5 carry row 0's parameter number in all 18 music columns, so presets differ only
    // in values; ASSERT stops at the first of up to 90 mismatches.
    for (int c = 0; c < 18; ++c)
        for (int r = 1; r < 6; ++r)
            ASSERT_EQ(frm->Presets.MusicParams(r, c).ParamNo, frm->Presets.MusicParams(0, c).ParamNo);
    // Column 7 holds parameter 8 and column 8 holds parameter 7, so a column's index is not its
    // parameter number.
    EXPECT_EQ(frm->Presets.MicParams(3, 7).ParamNo, 8);
    EXPECT_EQ(frm->Presets.MicParams(3, 8).ParamNo, 7);
    // Channel volumes start at the initial volumes.
    EXPECT_EQ(ValuesOf(frm->C_ScrollBar4), (std::vector<int>{20, 30, 36}));
    EXPECT_EQ(frm->Text1[2]->text(), "MUS1");
    EXPECT_EQ(frm->Text1[8]->text(), "KTV1");
}

TEST_P(Presets, ResetShowsTheSelectedRows)
{
    // ResetToDefaults reads MusicMode, MicMode and EffectSel as set here, so the expected vectors
    // are music row 0, mic row 1 and effect 0's eight-fader page; it also clears the mute set
    // below.
    frm->Presets.MusicMode = 0;
    frm->Presets.MicMode = 1;
    frm->Presets.EffectSel = 0;
    frm->C_OptionEx3[0]->setValue(true);
    frm->ResetToDefaults();
    EXPECT_EQ(ValuesOf(frm->C_ScrollBar7),
              (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 1, 80, 80, 10, 10, 10, 21, 30, 30}));
    EXPECT_FALSE(frm->C_FlagBar2->Value());
    EXPECT_FALSE(frm->C_FlagBar3->Value());
    EXPECT_EQ(ValuesOf(frm->C_ScrollBar1), (std::vector<int>{7, 10, 10, 10, 10, 10, 10, 0, 3}));
    EXPECT_EQ(ValuesOf(frm->C_ScrollBar3), (std::vector<int>{6, 14, 40, 68, 90, 63, 75, 63}));
    EXPECT_FALSE(frm->C_OptionEx3[0]->Value());
    EXPECT_TRUE(frm->C_OptionEx2[1]->Value());
    EXPECT_TRUE(frm->C_OptionEx1[5]->Value());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(Presets, ResetWithAnEchoPlusReverbProgramShowsItsRowAndLeavesTheEchoRow)
{
    const std::vector<int> echoBefore = ValuesOf(frm->C_ScrollBar3);
    // EffectSel 21 shows the ten C_ScrollBar2 faders and hides the eight C_ScrollBar3 ones; the
    // reset writes only the shown page, so this 3 survives.
    frm->C_ScrollBar3[0]->setValue(3);
    frm->Presets.EffectSel = 21;
    frm->ResetToDefaults();
    EXPECT_EQ(ValuesOf(frm->C_ScrollBar2), (std::vector<int>{8, 14, 50, 68, 50, 45, 55, 20, 80, 80}));
    EXPECT_EQ(frm->C_ScrollBar3[0]->Value(), 3);
    EXPECT_EQ(CountVisible(frm->C_ScrollBar2), 10);
    EXPECT_EQ(CountVisible(frm->C_ScrollBar3), 0);
    EXPECT_EQ(frm->Presets.EffectSel, 21);
    (void)echoBefore;
}

TEST_P(Presets, ACellAboveItsFadersRangeIsKeptButShownClamped)
{
    frm->Presets.KtvParams(0, 0).Value = 200;  // ECHO-A REP, maximum 15
    // The fader shows the clamped 15 while the table cell keeps 200.
    frm->ShowModeValues();
    EXPECT_EQ(frm->C_ScrollBar3[0]->Value(), 15);
    EXPECT_EQ(frm->Presets.KtvParams(0, 0).Value, 200);
}

TEST_P(Presets, ASwitchCellOfTwoTurnsItsSwitchOn)
{
    // A cell of 2, not only 1, turns on the switch for music column 17.
    frm->Presets.MusicParams(0, 17).Value = 2;
    frm->ShowModeValues();
    EXPECT_TRUE(frm->C_FlagBar3->Value());
}

TEST_P(Presets, PageButtonsSwitchTheTopRow)
{
    // Page 1 shows faders 8 to 15, both flag bars with their labels, and Picture 1 instead of
    // Picture 0; page 0 hides the bars and labels again.
    frm->C_Option1_Click(1);
    EXPECT_FALSE(frm->C_Option1[0]->Value());
    EXPECT_TRUE(frm->C_Option1[1]->Value());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(frm->C_ScrollBar7[i]->isVisibleTo(frm.get()), i >= 8) << i;
    for (QWidget* w : std::initializer_list<QWidget*>{frm->C_FlagBar2, frm->C_FlagBar3, frm->Label3, frm->Label6})
        EXPECT_TRUE(w->isVisibleTo(frm.get()));
    EXPECT_EQ(frm->C_FlagBar2->pos(), QPoint(20, 30));
    EXPECT_TRUE(frm->Picture[1]->isVisibleTo(frm.get()));
    EXPECT_FALSE(frm->Picture[0]->isVisibleTo(frm.get()));

    frm->C_Option1_Click(0);
    EXPECT_TRUE(frm->C_Option1[0]->Value());
    for (QWidget* w : std::initializer_list<QWidget*>{frm->C_FlagBar2, frm->C_FlagBar3, frm->Label3, frm->Label6})
        EXPECT_FALSE(w->isVisibleTo(frm.get()));
    EXPECT_EQ(CountVisible(frm->C_ScrollBar7), 8);
}

TEST_P(Presets, EffectPageFollowsTheEffectCode)
{
    // Codes 20 and 21 give the ten-fader page under Picture 4; codes 0, 1 and 19 give the
    // eight-fader page under Picture 3.
    for (int code : {20, 21})
    {
        frm->ShowEffectPage(code);
        EXPECT_EQ(CountVisible(frm->C_ScrollBar2), 10);
        EXPECT_EQ(CountVisible(frm->C_ScrollBar3), 0);
        EXPECT_TRUE(frm->Picture[4]->isVisibleTo(frm.get()));
    }
    for (int code : {0, 1, 19}) {
        frm->ShowEffectPage(code);
        EXPECT_EQ(CountVisible(frm->C_ScrollBar3), 8) << code;
        EXPECT_EQ(CountVisible(frm->C_ScrollBar2), 0) << code;
        EXPECT_TRUE(frm->Picture[3]->isVisibleTo(frm.get()));
    }
}

INSTANTIATE_FOR_BOTH_LAYOUTS(Presets);
