// Closing the window: the question, and when it is asked while the window is busy.
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/Program.h"
#include "platform/SerialDevice.h"
#include "support/EventLoop.h"
#include "support/RecordingMessageBox.h"
#include "tests/mainwindow/MainFrmTestSupport.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Ends the program only in words: the test sees how often and with what code.
class RecordedEnd {
public:
    // Installs the recording handler and keeps the previous one, which the destructor puts back.
    RecordedEnd()
        : previous_(Program::SetEndHandler([this](int code) {
              // The program never ends; each requested exit code is only recorded.
              codes.push_back(code);
              if (onEnd)
                  onEnd();
          }))
    {
    }
    ~RecordedEnd() { Program::SetEndHandler(previous_); }
    std::vector<int> codes;
    // Lets a test check the window's state at the moment the program is asked to end.
    std::function<void()> onEnd;

private:
    Program::EndHandler previous_;
};

// A window that found the processor emulator on COM5.
class Exit : public ::testing::TestWithParam<int>, protected ProcessorOnCom5 {
protected:
    void SetUp() override
    {
        // The fixture's emulator must already be open on COM5.
        ASSERT_TRUE(processor.IsOpen());
        frm = ShownMainFrm(GetParam());
        // Wait until the window is connected and no transfer holds its controls, so exit is tried
        // from a settled window.
        ASSERT_TRUE(RunEventsUntil([&] { return frm->Link.Connected && ControlsFree(*frm); }, 5000));
        // Drops any message boxes shown while connecting, so each test counts only the exit
        // question.
        boxes.clear();
    }
    RecordingMessageBox boxes;
    RecordedEnd ended;
    std::unique_ptr<MainFrm> frm;
};

}  // namespace

TEST_P(Exit, NoKeepsTheWindowAndTheLink)
{
    boxes.AnswerNext(MsgBoxResult::No);
    // A refused close returns false and the window stays up.
    EXPECT_FALSE(frm->close());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("确定要退出应用程序吗？"));
    EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::YesNo);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->Link.Connected);
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_TRUE(ended.codes.empty());
    // The link still carries a command after the refusal.
    EXPECT_TRUE(frm->SendCommand(Protocol::AcknowledgeReply, 1, Protocol::Operation::LiveWrite,
                                 Protocol::Group::Music, 0, 1, 5));
}

TEST_P(Exit, YesClosesThePortAndEndsEvenWithTheLogWindowOpen)
{
    // Opening the log window shows that a second top-level window does not block the exit.
    QTest::keyClick(frm.get(), 'w');
    ASSERT_NE(frm->LogWindow(), nullptr);
    boxes.AnswerNext(MsgBoxResult::Yes);
    frm->close();
    ASSERT_EQ(boxes.shown().size(), 1);
    // A yes answer closes the serial port before the end.
    EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_EQ(ended.codes, std::vector<int>{0});
}

TEST_P(Exit, AQuestionDuringAWaitComesOnceTheReplyIsIn)
{
    // A 400 ms reply delay guarantees the close at 100 ms falls inside the wait.
    processor.SetReplyDelay(400);
    bool waitingWhenAsked = true;
    // Records whether a reply was still awaited when the question appeared.
    boxes.onShow = [&](const RecordingMessageBox::Shown&) { waitingWhenAsked = frm->Link.Waiting; };
    QTimer::singleShot(100, frm.get(), [&] { frm->close(); });
    // At the moment of ending, no reply may be outstanding.
    ended.onEnd = [&] { EXPECT_FALSE(frm->Link.Waiting); };
    EXPECT_TRUE(frm->SendCommand(Protocol::AcknowledgeReply, 1, Protocol::Operation::LiveWrite,
                                 Protocol::Group::Music, 0, 1, 5));

    ASSERT_TRUE(RunEventsUntil([&] { return !boxes.shown().isEmpty(); }, 2000));
    EXPECT_FALSE(waitingWhenAsked);
    EXPECT_EQ(ended.codes, std::vector<int>{0});
    // The extra time shows the deferred question is not asked a second time.
    RunEventsFor(150);
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_P(Exit, AQuestionDuringATransferComesWhenTheHoldIsOver)
{
    // Taking the hold stands in for a transfer in progress.
    frm->Hold.Take();
    boxes.AnswerNext(MsgBoxResult::No);
    frm->close();
    RunEventsFor(150);
    // While the hold lasts, the close request does not ask its question.
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Releasing the hold lets the deferred question through.
    frm->Hold.Release();
    ASSERT_TRUE(RunEventsUntil([&] { return !boxes.shown().isEmpty(); }, 2000));
    RunEventsFor(150);
    EXPECT_EQ(boxes.shown().size(), 1);  // asked once
    EXPECT_TRUE(frm->isVisible());
}

INSTANTIATE_FOR_BOTH_LAYOUTS(Exit);
