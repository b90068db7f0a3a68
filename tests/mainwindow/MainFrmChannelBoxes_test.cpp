/*
 * Tests the channel boxes (`Text1`) and their spin bars (`VScroll1`) in both layouts, where
 * channel c uses index 3c for its initial value, 3c+1 for its maximum and 3c+2 for a program box
 * that shows a name. Typing in a box only edits its text and colours it red. Enter, or a routine
 * that applies the text, writes the value into the spin bar and turns the box black. The spin bars
 * keep each pair in order, and applying a maximum can lower the channel fader `C_ScrollBar4`.
 * `TypedValues` builds its own window for each layout and case, while `Boxes` reuses
 * `MainFrmFixture`. Both block every port and expect no message box.
 */
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/TextBox.h"
#include "tests/mainwindow/MainFrmFixture.h"

#include <QScrollBar>
#include <QTest>

namespace {

constexpr unsigned Red = 0x0000FF;
constexpr unsigned Black = 0;

// Replaces a box's text as the operator would: select all, delete, type, then Enter.
void TypeAndApply(MainFrm& frm, int index, const QString& text)
{
    // Focus first, so the key clicks reach this box's own key handling rather than another
    // control.
    TextBox* box = frm.Text1[index];
    box->setFocus();
    box->selectAll();
    // After selectAll the Delete leaves the box empty, so an empty `typed` string applies an empty
    // box.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void SetPair(MainFrm& frm, int channel, int initial, int maximum)
{
    // Raising the maximum to 80 first keeps the old maximum from clamping the new initial value.
    // For example, with an old pair of 30/40, SetPair(20, 60) sets the maximum to 80, the initial
    // to 20, then the maximum to 60. Callers must pass initial ≤ maximum ≤ 80.
    frm.VScroll1[3 * channel + 1]->setValue(80);
    frm.VScroll1[3 * channel]->setValue(initial);
    frm.VScroll1[3 * channel + 1]->setValue(maximum);
}

// One typed-value scenario; `box` selects index 3 * channel + box within the channel's pair.
struct ApplyCase {
    const char* name;
    int initial, maximum;  // the applied pair before
    int fader;             // the channel fader before
    int box;               // 0 initial, 1 maximum
    const char* typed;
    int expectedBox;       // the applied value afterwards
    int expectedFader;
};

// Google Test prints a parameter with this, so a failure shows the case's name instead of the
// struct's bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

// The parameter pairs a layout number (1 or 2, passed to the `MainFrm` constructor) with one case.
class TypedValues : public ::testing::TestWithParam<std::tuple<int, ApplyCase>> {
protected:
    void SetUp() override
    {
        // Members are built before SetUp runs, so the port block and the message box recorder are
        // already in place when the window loads.
        frm = std::make_unique<MainFrm>(std::get<0>(GetParam()));
        frm->show();
    }
    // An empty port list, so the connection search finds no device.
    ScopedComPorts noPorts{{}};
    RecordingMessageBox boxes;
    std::unique_ptr<MainFrm> frm;
};

}  // namespace

TEST_P(TypedValues, EnterAppliesTheTypedValueKeepingThePairInOrder)
{
    const ApplyCase& c = std::get<1>(GetParam());
    // Channel 1 uses boxes 3 and 4, away from the first channel's defaults.
    const int channel = 1;
    SetPair(*frm, channel, c.initial, c.maximum);
    // The fader is set after the pair, so that setting the pair cannot move it.
    frm->C_ScrollBar4[channel]->setValue(c.fader);
    const int index = 3 * channel + c.box;
    TypeAndApply(*frm, index, QString::fromLatin1(c.typed));
    EXPECT_EQ(frm->VScroll1[index]->value(), c.expectedBox);
    EXPECT_EQ(frm->Text1[index]->text(), QString::number(c.expectedBox));
    EXPECT_EQ(frm->Text1[index]->ForeColor(), Black);
    EXPECT_EQ(frm->C_ScrollBar4[channel]->Value(), c.expectedFader);
    // Out-of-range or empty input is corrected without any message.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Worked example: in MaximumBelowFaderLowersIt the pair is 20/80 with the fader at 70, and typing
// 50 in the maximum box gives 50 and pulls the fader down to 50. In MaximumComparedAsNumbers, "10"
// against an initial of 9 passes only if compared as numbers. As text, "10" sorts below "9".
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValues,
    ::testing::Combine(
        ::testing::Values(1, 2),
        ::testing::Values(
            ApplyCase{"InitialAboveMaximumTakesTheMaximum", 20, 80, 30, 0, "90", 80, 30},
            ApplyCase{"MaximumComparedAsNumbers", 9, 80, 5, 1, "10", 10, 5},
            ApplyCase{"MaximumBelowFaderLowersIt", 20, 80, 70, 1, "50", 50, 50},
            ApplyCase{"MaximumAboveFaderLeavesIt", 20, 80, 40, 1, "60", 60, 40},
            ApplyCase{"MaximumBelowInitialTakesTheInitial", 30, 80, 70, 1, "25", 30, 30},
            ApplyCase{"EmptyBoxIsRestoredFromItsSpinBar", 20, 70, 40, 1, "", 70, 40},
            ApplyCase{"MaximumAbove80IsClamped", 20, 60, 40, 1, "95", 80, 40})),
    [](const auto& info) {
        // Layout 1 is named Big_ and layout 2 Small_, followed by the case name.
        return std::string(std::get<0>(info.param) == 1 ? "Big_" : "Small_") + std::get<1>(info.param).name;
    });

using Boxes = MainFrmFixture;

TEST_P(Boxes, TypingColoursRedAndOnlyDigitsGetIn)
{
    TextBox* box = frm->Text1[0];
    box->setFocus();
    box->setText(QStringLiteral("2"));
    box->setForeColor(Black);
    QTest::keyClick(box, Qt::Key_End);
    // The letter is refused: after it and the Backspace the box still reads "2" and is still
    // black.
    QTest::keyClicks(box, QStringLiteral("a"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(box->ForeColor(), Black);
    // A digit is an edit that has not been applied yet, so the box shows red.
    QTest::keyClicks(box, QStringLiteral("5"));
    EXPECT_EQ(box->text(), "25");
    EXPECT_EQ(box->ForeColor(), Red);
    QTest::keyClicks(box, QStringLiteral("7"));
    // The box refuses a third character.
    EXPECT_EQ(box->text(), "25");  // two characters at most
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->ForeColor(), Black);
    // Enter both applies the value to spin bar 0 and clears the red.
    EXPECT_EQ(frm->VScroll1[0]->value(), 25);
}

TEST_P(Boxes, PastedTextThatIsNoNumberIsRestored)
{
    frm->Text1[4]->setText(QStringLiteral("x1"));
    // Key code 13 is Enter. It is passed by reference because the handler takes an int&.
    int enter = 13;
    // Calling the handler directly skips the typing filter, as pasted text would.
    frm->Text1_KeyPress(4, enter);
    // The text that is not a number is replaced by the spin bar's value, here 80.
    EXPECT_EQ(frm->Text1[4]->text(), "80");
    EXPECT_EQ(frm->VScroll1[4]->value(), 80);
}

// A box whose text a routine has just applied is black, even when the
// applied value is the one its spin bar already held.
TEST_P(Boxes, ResetAppliesAnUnfinishedEditAndShowsItBlack)
{
    // setText alone is enough to make a box red, as the assertion below checks.
    frm->Text1[0]->setText(QStringLiteral("5"));  // edits the operator has not applied
    frm->Text1[4]->setText(QStringLiteral("12"));
    ASSERT_EQ(frm->Text1[0]->ForeColor(), Red);
    frm->ResetToDefaults();
    for (int index : {0, 4}) {
        // After the reset, each edited box shows its spin bar's value again.
        EXPECT_EQ(frm->Text1[index]->text(), QString::number(frm->VScroll1[index]->value())) << index;
        EXPECT_EQ(frm->Text1[index]->ForeColor(), Black) << index;
    }
}

TEST_P(Boxes, SpinBarsKeepThePairInOrderAndLeaveTheFader)
{
    SetPair(*frm, 0, 20, 60);
    frm->C_ScrollBar4[0]->setValue(50);
    frm->VScroll1[1]->setValue(40);  // maximum lowered below the fader
    EXPECT_EQ(frm->VScroll1[1]->value(), 40);
    EXPECT_EQ(frm->C_ScrollBar4[0]->Value(), 50);
    frm->VScroll1[0]->setValue(45);  // initial raised past the maximum
    // The initial value is clamped to the maximum of 40, and its box follows.
    EXPECT_EQ(frm->VScroll1[0]->value(), 40);
    EXPECT_EQ(frm->Text1[0]->text(), "40");
    frm->VScroll1[1]->setValue(10);  // maximum lowered past the initial
    // The maximum cannot drop below the initial value, so it stays at 40.
    EXPECT_EQ(frm->VScroll1[1]->value(), 40);
}

TEST_P(Boxes, ProgramBoxesShowProgramNames)
{
    // Effect box 8 maps values 0–3 to KTV1–KTV4 and 4–7 to EFF1–EFF4.
    const std::pair<int, const char*> effect[] = {{0, "KTV1"}, {3, "KTV4"}, {4, "EFF1"}, {7, "EFF4"}};
    for (const auto& [value, name] : effect) {
        frm->VScroll1[8]->setValue(value);
        EXPECT_EQ(frm->Text1[8]->text(), name);
    }
    // Value 5 shows MUS6 and value 2 shows MIC3: the name counts from 1 while the value counts
    // from 0.
    frm->VScroll1[2]->setValue(5);
    EXPECT_EQ(frm->Text1[2]->text(), "MUS6");
    frm->VScroll1[5]->setValue(2);
    EXPECT_EQ(frm->Text1[5]->text(), "MIC3");
    EXPECT_TRUE(frm->Text1[5]->isReadOnly());
}

// Runs every Boxes test in both layouts.
INSTANTIATE_FOR_BOTH_LAYOUTS(Boxes);
