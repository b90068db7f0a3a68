// The link failing under the running window: one failure is reported once,
// the link is down by the time the operator reads the message, and a
// processor found again while the message is open stays connected.
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"

#include "LinkFailureFixture.h"

namespace {

enum class Fault { Silent, HangUp };

struct FailureCase {
    const char* name;
    Fault fault;
    bool duringTransfer;
    // The keep-alive's next sync byte, counted from the fault: after the
    // reply time-out (4 s) or before it, so that the watchdog comes first.
    int syncInMs;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class OneFailureOneMessage : public LinkFailure, public ::testing::WithParamInterface<FailureCase> {};

}  // namespace

// Each box stays open long enough for the keep-alive, the watchdog and the
// reply time-out to run out behind it.
TEST_P(OneFailureOneMessage, GivesExactlyOneBoxAndLeavesTheLinkDown)
{
    const FailureCase c = GetParam();
    OpenConnected();
    boxes.StayOpenFor(4500);
    bool downWhenShown = false;
    const auto stayOpen = boxes.onShow;
    boxes.onShow = [&](const RecordingMessageBox::Shown& shown) {
        downWhenShown = !frm->Connected() && RS232Port::hComPort == SerialDevice::InvalidHandle;
        stayOpen(shown);
    };
    auto fail = [&] {
        KeepAlive(c.syncInMs, 600);
        if (c.fault == Fault::Silent)
            processor.SetSilent(true);
        else
            processor.HangUp();
    };

    if (c.duringTransfer) {
        FaultAfter(FaultFrame, fail);
        ClickTransferButton(ReadButton);
        EXPECT_LT(processor.FrameCount(), 211);
    } else {
        fail();
        ASSERT_TRUE(RunEventsUntil([&] { return !boxes.shown().isEmpty(); }, 3000));
    }
    RunEventsFor(1000);

    ASSERT_EQ(boxes.texts(), QStringList{TimeoutMessage});
    EXPECT_EQ(boxes.shown().front().style, MsgBoxStyle::Exclamation);
    EXPECT_TRUE(downWhenShown) << "the link must be down before its message shows";
    ExpectLinkDown();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OneFailureOneMessage,
    ::testing::Values(FailureCase{"SilentDuringATransferTheTimeOutFirst", Fault::Silent, true, 4500},
                      FailureCase{"SilentDuringATransferTheWatchdogFirst", Fault::Silent, true, 300},
                      FailureCase{"HungUpDuringATransferTheTimeOutFirst", Fault::HangUp, true, 4500},
                      FailureCase{"HungUpDuringATransferTheWatchdogFirst", Fault::HangUp, true, 300},
                      FailureCase{"SilentWhileIdleTheWatchdogFires", Fault::Silent, false, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// The processor answers again while the time-out's message is open: the
// search finds it and pushes the current rows behind the box. Closing the
// box must leave that new link alone, and the stalled READ's bar must not
// count the search's frames.
TEST_F(LinkFailure, AProcessorFoundAgainWhileTheMessageIsOpenStaysConnected)
{
    OpenConnected();
    StallTheReadWithATimeOut();

    int framesAtBox = 0;
    int barAtBox = -1;
    QList<int> barWhileOpen;
    QObject::connect(frm->C_ProgressBar1, &SkinnedControl::PropertyChanged, [&](const QString& name) {
        if (name == "Value" && barAtBox >= 0)
            barWhileOpen << frm->C_ProgressBar1->Value();
    });
    bool foundAgain = false;
    bool freeBehindTheBox = false;
    boxes.onShow = [&](const RecordingMessageBox::Shown&) {
        framesAtBox = processor.FrameCount();
        barAtBox = frm->C_ProgressBar1->Value();
        processor.SetSilent(false);
        foundAgain = RunEventsUntil(
            [&] { return frm->Connected() && processor.FrameCount() >= framesAtBox + 1 + 42; }, 6000);
        RunEventsFor(300);
        freeBehindTheBox = ControlsFree(*frm);
    };

    ClickTransferButton(ReadButton);
    ASSERT_EQ(boxes.texts(), QStringList{TimeoutMessage});
    EXPECT_TRUE(foundAgain);
    EXPECT_TRUE(freeBehindTheBox) << "the READ's hold ends with its link, the push's with the push";
    EXPECT_GT(barAtBox, 0);
    EXPECT_LT(barAtBox, 100);
    EXPECT_TRUE(barWhileOpen.isEmpty()) << "the bar moved to " << barWhileOpen.last();
    EXPECT_EQ(frm->C_ProgressBar1->Value(), barAtBox);

    RunEventsFor(2500);  // longer than the connect timer's period
    EXPECT_TRUE(frm->Connected());
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_EQ(frm->Label4->text(), "YES DSP");
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Link.BulkMode);
    const QList<QByteArray> after = processor.Frames().mid(framesAtBox);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.front(), Frame(0xE2, 0, 0, 0, 0x6E));
    EXPECT_EQ(after.count(Frame(0xE2, 0, 0, 0, 0x6E)), 1) << "a second identify: the new link was dropped";
    EXPECT_EQ(after.mid(1), FactoryPush(0, 0, 0));
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(frm->Link.FramesTotal, 211) << "the push behind the box took the stalled READ's total";
}

namespace {

struct CutShortCase {
    const char* name;
    bool unmute;  // else a choice of input; the unmute pauses 1.5 s before its wait
};

void PrintTo(const CutShortCase& c, std::ostream* os)
{
    *os << c.name;
}

class WaitCutShort : public LinkFailure, public ::testing::WithParamInterface<CutShortCase> {};

}  // namespace

// The watchdog drops the link while a command waits for its reply: the
// command is over with its link. The window and the search are free as soon
// as the one message closes, not once the command's own reply time-out has
// run out, and the unmute's pause ends there as well.
TEST_P(WaitCutShort, TheWindowAndTheSearchAreFreeOnceTheMessageCloses)
{
    OpenConnected();
    QStringList events;
    QObject::connect(&frm->Link, &DeviceLink::WaitsForReply, [&](bool on) { events << (on ? "wait" : "wait over"); });
    QObject::connect(&frm->Link, &DeviceLink::StatusText, [&](const QString& text) { events << text; });
    QObject::connect(&frm->TimeOuter, &FormTimer::Timer,
                     [&] { events << QStringLiteral("time-out %1").arg(frm->TimeOuter.Interval()); });
    bool waitingWhenShown = true;
    boxes.onShow = [&](const RecordingMessageBox::Shown&) {
        events << "box";
        waitingWhenShown = frm->Link.Waiting;
        // The search's next tick soon after the box closes, well inside what
        // would be left of the unmute's pause.
        frm->CommConnect.setInterval(100);
    };
    frm->C_OptionEx3[0]->setValue(GetParam().unmute);
    processor.SetSilent(true);
    KeepAlive(50, 300);  // the watchdog runs out while the command waits

    C_OptionEx* control = GetParam().unmute ? frm->C_OptionEx3[0] : frm->C_OptionEx2[2];
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());

    EXPECT_FALSE(waitingWhenShown);
    EXPECT_EQ(events, (QStringList{"wait", "NO DSP", "wait over", "box"}));
    EXPECT_TRUE(ControlsFree(*frm));
    C_OptionEx* other = frm->C_OptionEx2[0];
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    EXPECT_TRUE(other->Value()) << "the window took no input";

    // The next tick scans the ports again; nothing answers on the one that had the processor.
    ASSERT_TRUE(RunEventsUntil([&] { return events.size() >= 6; }, 3000)) << events.join(", ").toStdString();
    EXPECT_EQ(events.mid(4, 2), (QStringList{"time-out 700", "NO DSP"}));
    EXPECT_EQ(boxes.texts(), QStringList{TimeoutMessage});
}

INSTANTIATE_TEST_SUITE_P(Commands, WaitCutShort,
                         ::testing::Values(CutShortCase{"AChoiceOfInput", false}, CutShortCase{"AnUnmute", true}),
                         [](const auto& info) { return std::string(info.param.name); });
