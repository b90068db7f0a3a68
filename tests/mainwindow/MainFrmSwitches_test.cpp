/*
 * Clicks the bottom-bar switches of a window linked to the processor emulator and checks the
 * frames received, the controls' faces and the window's hold. Mute, key, input and exciter each
 * send one frame per click; lock and reset send none. With the link down, mute and lock refuse
 * with NotAvailable, while input, exciter and key change only the panel. The key group falls back
 * to the Neutral item through the one-shot Timer1 after a refusal, and an unanswered frame drops
 * the link with DeviceLink's timeout message.
 */
#include "link/DeviceLink.h"
#include "tests/mainwindow/LinkedMainFrmFixture.h"

#include <QElapsedTimer>

namespace {

using Switches = LinkedMainFrm;

// Item indexes within C_OptionEx1.
constexpr int Neutral = 5;
constexpr int Sharp2 = 7;
// Compared exactly with the box texts the window shows.
const QString NotAvailable = QStringLiteral("不可用！");
const QString ResetDone = QStringLiteral("已复位所有设置值！");

template <std::size_t N>
int SelectedItem(const std::array<C_OptionEx*, N>& group)
{
    // Gives the single checked index, -1 when none is checked, or -2 once a second checked item
    // appears, so one comparison checks radio behaviour.
    int selected = -1;
    for (std::size_t i = 0; i < N; ++i) {
        if (group[i]->Value()) {
            if (selected >= 0)
                return -2;  // more than one
            selected = int(i);
        }
    }
    return selected;
}

}  // namespace

TEST_P(Switches, MutingSendsOneAndUnmutingPausesBeforeItsReply)
{
    C_OptionEx* mute = frm->C_OptionEx3[0];
    bool heldDuringWait = false;
    // The controls must be held while the mute frame awaits its reply and free afterwards;
    // unmuting takes at least ZeroValuePauseMs.
    LookDuringTheWait([&] { heldDuringWait = ControlsHeld(*frm); });
    Click(mute);
    EXPECT_TRUE(mute->Value());
    EXPECT_TRUE(heldDuringWait);
    EXPECT_TRUE(ControlsFree(*frm));

    QElapsedTimer clock;
    clock.start();
    Click(mute);
    EXPECT_GE(clock.elapsed(), DeviceLink::ZeroValuePauseMs);
    EXPECT_FALSE(mute->Value());
    EXPECT_TRUE(ControlsFree(*frm));

    // Six bytes in Frame's order, 0xCD, operation, group, row, parameter, value: group 07 carries
    // 1 for mute, then 0.
    EXPECT_EQ(HexFrames(), (QStringList{"CD0207000001", "CD0207000000"}));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(Switches, LockTogglesItsFaceAndSendsNothing)
{
    Click(frm->C_OptionEx3[1]);
    EXPECT_TRUE(frm->C_OptionEx3[1]->Value());
    Click(frm->C_OptionEx3[1]);
    EXPECT_FALSE(frm->C_OptionEx3[1]->Value());
    // Waiting 50 ms lets a late frame arrive before the check.
    RunEventsFor(50);
    EXPECT_TRUE(HexFrames().isEmpty());
    EXPECT_TRUE(ControlsFree(*frm));
}

TEST_P(Switches, ResetRestoresTheFactoryPanelWithItsButtonDownWhileItsMessageIsOpen)
{
    // Reset runs once linked and once after Disconnect; both show ResetDone once and send nothing.
    for (bool linked : {true, false}) {
        if (!linked)
            Disconnect();
        processor.ClearRecord();
        boxes.clear();
        frm->C_OptionEx3[0]->setValue(true);  // muted
        frm->C_ScrollBar7[0]->setValue(3);
        bool resetDownDuringMessage = false;
        // Records the reset option's face while the box is open: down then, up after it closes.
        boxes.onShow = [&](const RecordingMessageBox::Shown&) { resetDownDuringMessage = frm->C_OptionEx3[2]->Value(); };

        Click(frm->C_OptionEx3[2]);

        ASSERT_EQ(boxes.texts(), QStringList{ResetDone}) << "linked " << linked;
        EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Exclamation);
        EXPECT_TRUE(resetDownDuringMessage);
        EXPECT_FALSE(frm->C_OptionEx3[2]->Value());
        EXPECT_FALSE(frm->C_OptionEx3[0]->Value()) << "the panel's mute is off; the processor stays as it was";
        EXPECT_EQ(frm->C_ScrollBar7[0]->Value(), frm->Presets.MusicParams(frm->Presets.MusicMode, 0).Value);
        EXPECT_NE(frm->C_ScrollBar7[0]->Value(), 3);
        EXPECT_TRUE(ControlsFree(*frm));
        RunEventsFor(50);
        EXPECT_TRUE(HexFrames().isEmpty());
    }
}

TEST_P(Switches, AKeyTheProcessorTakesStays)
{
    Click(frm->C_OptionEx1[Sharp2]);
    EXPECT_EQ(HexFrames(), QStringList{"CD020B000007"});
    EXPECT_EQ(SelectedItem(frm->C_OptionEx1), Sharp2);
    RunEventsFor(450);
    EXPECT_EQ(SelectedItem(frm->C_OptionEx1), Sharp2);

    // The processor may still put the key back on its own.
    processor.SendKeyReset();
    EXPECT_TRUE(RunEventsUntil([&] { return SelectedItem(frm->C_OptionEx1) == Neutral; }, 1000));
}

TEST_P(Switches, AKeyTheProcessorRefusesFallsBackToNeutralAfterAMoment)
{
    // With a refusing reply the key still shows first and Timer1 starts; within a second the group
    // is at Neutral, the timer has stopped and the link stays up.
    processor.SetKeyReply(0x35);
    Click(frm->C_OptionEx1[Sharp2]);
    EXPECT_EQ(HexFrames(), QStringList{"CD020B000007"});
    EXPECT_EQ(SelectedItem(frm->C_OptionEx1), Sharp2);
    EXPECT_TRUE(frm->Timer1.Enabled());
    EXPECT_TRUE(RunEventsUntil([&] { return SelectedItem(frm->C_OptionEx1) == Neutral; }, 1000));
    EXPECT_FALSE(frm->Timer1.Enabled()) << "one shot";
    EXPECT_TRUE(frm->Connected());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(Switches, UnansweredKeyAndMuteDropTheLinkAndKeepTheirNewState)
{
    // A silent processor times out both frames: the link drops, Timer1 never starts, and both the
    // key and the mute keep their new state.
    processor.SetSilent(true);

    Click(frm->C_OptionEx1[Sharp2]);
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_FALSE(frm->Connected());
    EXPECT_FALSE(frm->Timer1.Enabled());
    RunEventsFor(400);
    EXPECT_EQ(SelectedItem(frm->C_OptionEx1), Sharp2);

    Reconnect();
    boxes.clear();
    Click(frm->C_OptionEx3[0]);
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_TRUE(frm->C_OptionEx3[0]->Value());
    EXPECT_TRUE(ControlsFree(*frm));

    EXPECT_EQ(HexFrames(), (QStringList{"CD020B000007", "CD0207000001"}));
}

TEST_P(Switches, InputSelectionIsARadioGroupThatSendsTheItem)
{
    // Each click sends group 0C with the item index as value; the processor's stored setting ends
    // at the last one, 0.
    Click(frm->C_OptionEx2[2]);  // AUX
    EXPECT_EQ(SelectedItem(frm->C_OptionEx2), 2);
    Click(frm->C_OptionEx2[1]);  // BGM
    EXPECT_EQ(SelectedItem(frm->C_OptionEx2), 1);
    Click(frm->C_OptionEx2[0]);  // AUTO
    EXPECT_EQ(SelectedItem(frm->C_OptionEx2), 0);
    EXPECT_EQ(HexFrames(), (QStringList{"CD020C000002", "CD020C000001", "CD020C000000"}));
    EXPECT_EQ(processor.Setting(0x0C, 0, 0), 0);
}

TEST_P(Switches, TheExciterSendsItsPosition)
{
    Slide(frm->C_FlagBar1, true);
    EXPECT_TRUE(frm->C_FlagBar1->Value());
    Slide(frm->C_FlagBar1, false);
    EXPECT_FALSE(frm->C_FlagBar1->Value());
    EXPECT_EQ(HexFrames(), (QStringList{"CD020A000001", "CD020A000000"}));
}

TEST_P(Switches, WithTheLinkDownTheBottomBarChangesOnlyThePanel)
{
    // Mute and lock refuse and stay off. Input, exciter and key still change, with nothing sent;
    // the key shows for at least 290 ms before Neutral returns.
    Disconnect();

    Click(frm->C_OptionEx3[0]);
    Click(frm->C_OptionEx3[1]);
    ASSERT_EQ(boxes.texts(), (QStringList{NotAvailable, NotAvailable}));
    EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Exclamation);
    EXPECT_FALSE(frm->C_OptionEx3[0]->Value());
    EXPECT_FALSE(frm->C_OptionEx3[1]->Value());

    Click(frm->C_OptionEx2[2]);
    EXPECT_EQ(SelectedItem(frm->C_OptionEx2), 2);
    Slide(frm->C_FlagBar1, true);
    EXPECT_TRUE(frm->C_FlagBar1->Value());

    QElapsedTimer shown;
    shown.start();
    Click(frm->C_OptionEx1[2]);
    EXPECT_EQ(SelectedItem(frm->C_OptionEx1), 2);
    EXPECT_TRUE(RunEventsUntil([&] { return SelectedItem(frm->C_OptionEx1) == Neutral; }, 1000));
    EXPECT_GE(shown.elapsed(), 290) << "the key is shown for a moment";

    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(HexFrames().isEmpty());
    EXPECT_TRUE(ControlsFree(*frm));
}

INSTANTIATE_FOR_BOTH_LAYOUTS(Switches);
