/*
 * Drives DeviceLink against the processor emulator on COM5 through LinkFixture. Each test connects
 * in SetUp, sends one command through the SendCommand helpers, then checks the reply buffer, the
 * comm log, the timers and the emitted signals. SendCommand returns only when a reply completes or
 * the time-out expires, and it runs events while it waits. Tests therefore act inside the wait
 * through QTimer::singleShot, measure its length with elapsed clocks, and set QuietMode where a
 * shorter, silent time-out is wanted.
 */
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/RuntimeError.h"
#include "platform/SerialDevice.h"
#include "support/EventLoop.h"

#include "LinkFixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include <sys/resource.h>

namespace {

using namespace Protocol;

// Each helper fixes the reply mode and reply length that SendCommand waits for, so a test passes
// only the command's own fields.
class DeviceLinkTest : public LinkFixture {
protected:
    void SetUp() override
    {
        // The line must already be open and marked connected, or SendCommand has no port to write
        // to.
        Connect();
        // Logging is on by default here, so the log assertions have text to read; one test turns
        // it off again.
        link.Log.CommLogShown = true;
    }

    bool Identify() { return link.SendCommand(DataReply, 1, Operation::Identify, 0, 0, 0, ModelByte, false); }
    // The write waits for an acknowledge byte rather than data bytes, which is why its reply
    // length is 0.
    bool LiveWrite(int group, int row, int parameter, int value, bool pauseIfZero = false)
    {
        return link.SendCommand(AcknowledgeReply, 0, Operation::LiveWrite, group, CByte(row), CByte(parameter),
                                CByte(value), pauseIfZero);
    }
    bool Read(int group, int row, int parameter)
    {
        return link.SendCommand(DataReply, 1, Operation::Read, group, CByte(row), CByte(parameter), 0, false);
    }
};

// Processor time this process has used, in milliseconds.
qint64 ProcessorTimeMs()
{
    // Zero-initialised, so the fields read as zero if getrusage fails.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Whole milliseconds, truncating the microseconds: 1 s and 999999 µs gives 1999.
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    // User and system time are summed, so time spent in the kernel also counts against a busy
    // wait.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

TEST_F(DeviceLinkTest, IdentifyFrameGoesOutAndItsAnswerIsTheFirstDataByte)
{
    // A seed shows that new entries are appended after the existing text, each one introduced by
    // CRLF.
    link.Log.CommLogText = "seed";
    ASSERT_TRUE(Identify());
    EXPECT_EQ(link.DataBuf[0], 0x6E);
    EXPECT_EQ(processor.Frames(), QList<QByteArray>{QByteArray::fromHex("CDE20000006E")});
    EXPECT_EQ(link.Log.CommLogText, QString("seed\r\n发送: CD,E2,00,00,00,6E\r\n接收: 6E"));
    // After a completed command the wait flag is cleared and the reply timer is stopped.
    EXPECT_FALSE(link.Waiting);
    EXPECT_FALSE(TimeOuter.Enabled());
}

TEST_F(DeviceLinkTest, NothingIsLoggedWhileTheLogWindowIsClosed)
{
    link.Log.CommLogShown = false;
    link.Log.CommLogText = "kept";
    ASSERT_TRUE(Identify());
    link.SendSyncWord();
    // Waits until the emulator has taken the sync byte, then gives any echo 50 ms more to arrive
    // and not be logged.
    RunEventsUntil([&] { return processor.SyncCount() == 1; });
    RunEventsFor(50);
    EXPECT_EQ(link.Log.CommLogText, "kept");
}

TEST_F(DeviceLinkTest, AcknowledgeModeDropsOtherBytesAndCompletesOn0x33)
{
    // The stray byte arrives ahead of the acknowledge. It is logged but does not end the wait.
    processor.SetStrayBytes(QByteArray::fromHex("35"));
    ASSERT_TRUE(LiveWrite(Group::Music, 2, 7, 12));
    EXPECT_TRUE(link.Log.CommLogText.endsWith("\r\n发送: CD,02,00,02,07,0C\r\n接收: 35\r\n接收: 33"));
    EXPECT_EQ(processor.Setting(Group::Music, 2, 7), 12);
}

TEST_F(DeviceLinkTest, ReceivedBytesAreLoggedAsTwoUpperCaseHexDigits)
{
    // These cover a leading zero (0F) and upper-case letters (AB) in the hex log form.
    processor.SetStrayBytes(QByteArray::fromHex("100FAB"));
    ASSERT_TRUE(LiveWrite(Group::Exciter, 0, 0, 1));
    EXPECT_TRUE(link.Log.CommLogText.endsWith("\r\n接收: 10\r\n接收: 0F\r\n接收: AB\r\n接收: 33"));
}

TEST_F(DeviceLinkTest, KeyResetDuringAReadResetsTheKeyAndTheReadGoesOnWaiting)
{
    processor.SetSetting(Group::ChannelVolume, 0, 1, 0x22);
    // The reply is held for 400 ms, so the key reset at 100 ms lands in the middle of the wait.
    processor.SetReplyDelay(400);
    QTimer::singleShot(100, [&] { processor.SendKeyReset(); });
    ASSERT_TRUE(Read(Group::ChannelVolume, 0, 1));
    // The key-reset byte is logged and signalled through KeyToNeutral but is not stored, so
    // DataBuf[0] still holds the reply.
    EXPECT_EQ(link.DataBuf[0], 0x22);
    EXPECT_EQ(keyResets, 1);
    EXPECT_TRUE(link.Log.CommLogText.endsWith("\r\n接收: FE\r\n接收: 22"));
}

TEST_F(DeviceLinkTest, KeyResetAloneDoesNotEndTheWait)
{
    link.QuietMode = true;  // the short time-out keeps the test quick
    // Only the key reset ever arrives, so the read can end only in the quiet time-out of at least
    // 650 ms.
    processor.SetSilent(true);
    QTimer::singleShot(100, [&] { processor.SendKeyReset(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Read(Group::Mute, 0, 0));
    EXPECT_GE(clock.elapsed(), 650);
    EXPECT_EQ(keyResets, 1);
}

TEST_F(DeviceLinkTest, TheSyncEchoIsNeverTakenAsData)
{
    // Arms the watchdog so the test can show the sync echo stopping it.
    Timer4.setEnabled(true);
    processor.SetReplyDelay(200);
    processor.SetSetting(Group::Lock, 0, 0, 1);
    // The sync goes out 50 ms into a read whose reply is held 200 ms, so its echo arrives while
    // data is expected.
    QTimer::singleShot(50, [&] { link.SendSyncWord(); });
    ASSERT_TRUE(Read(Group::Lock, 0, 0));
    EXPECT_EQ(link.DataBuf[0], 1);
    EXPECT_FALSE(Timer4.Enabled());  // the echo disarmed the watchdog
    EXPECT_TRUE(link.Log.CommLogText.contains("\r\n发送: FC 同步字\r\n接收: FC"));
}

TEST_F(DeviceLinkTest, DataBeyondPosition4999WrapsToPosition1000)
{
    link.ReplyMode = DataReply;
    link.ReplyLen = 1;
    // Three bytes from 4998 fill 4998 and 4999, then wrap to 1000 instead of 5000, leaving RxIndex
    // at 1001.
    link.RxIndex = 4998;
    processor.SendBytes(QByteArray::fromHex("010203"));
    // No command is pending, so the test only runs events until the receive path has stored all
    // three bytes.
    ASSERT_TRUE(RunEventsUntil([&] { return link.RxIndex == 1001; }));
    EXPECT_EQ(link.DataBuf[4998], 1);
    EXPECT_EQ(link.DataBuf[4999], 2);
    EXPECT_EQ(link.DataBuf[1000], 3);
    // Position 5000 stays untouched, which shows the wrap happens before it is written.
    EXPECT_EQ(link.DataBuf[5000], 0);
}

TEST_F(DeviceLinkTest, AZeroValueWithPauseWaitsBeforeTheReply)
{
    const struct {
        int value;
        bool pauseIfZero;
        bool pauses;
    } cases[] = {{0, true, true}, {1, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(LiveWrite(Group::Mute, 0, 0, c.value, c.pauseIfZero));
        if (c.pauses)
            EXPECT_GE(clock.elapsed(), 1500) << c.value << c.pauseIfZero;
        else
            EXPECT_LT(clock.elapsed(), 1000) << c.value << c.pauseIfZero;
        // The acknowledge came in during the pause; no reply timer is left running.
        EXPECT_FALSE(TimeOuter.Enabled());
    }
}

TEST_F(DeviceLinkTest, ThePauseComesBeforeTheReplyTimeOut)
{
    link.QuietMode = true;
    processor.SetSilent(true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(LiveWrite(Group::Mute, 0, 0, 0, true));
    // 1500 ms of pause plus the 700 ms quiet time-out: the reply timer starts only after the
    // pause.
    EXPECT_GE(clock.elapsed(), 1500 + 700);
}

TEST_F(DeviceLinkTest, BulkProgressAtEveryFifthFrameAndAtTheLast)
{
    QList<QPair<int, int>> shown;
    QObject::connect(&link, &DeviceLink::ProgressValue, [&](int v) { shown.append({link.FramesSent, v}); });
    // A leftover count shows that BeginBulk resets FramesSent to 0.
    link.FramesSent = 7;
    ASSERT_TRUE(link.BeginBulk(211));
    EXPECT_EQ(link.FramesSent, 0);
    EXPECT_EQ(link.FramesTotal, 211);
    EXPECT_FALSE(link.BeginBulk(42)) << "a second transfer took the bar";
    EXPECT_EQ(link.FramesTotal, 211);
    for (int i = 0; i < 211; ++i)
        link.WriteFrame();

    QList<QPair<int, int>> expected;
    // Progress is signalled every fifth frame as frame*100/211 in integer division. Frame 5 gives
    // 2 and frame 210 gives 99, and frame 211 alone gives 100.
    for (int frame = 5; frame <= 210; frame += 5)
        expected.append({frame, frame * 100 / 211});
    expected.append({211, 100});
    ASSERT_EQ(shown, expected);
    EXPECT_EQ(shown.front().second, 2);

    shown.clear();
    link.EndBulk();
    // After EndBulk a frame neither signals progress nor counts: FramesSent stays at 211.
    link.WriteFrame();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(link.FramesSent, 211);
}

TEST_F(DeviceLinkTest, AQuietTimeOutShowsNothingAndLeavesThePortOpen)
{
    link.QuietMode = true;
    processor.SetSilent(true);
    EXPECT_FALSE(Identify());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(statuses.isEmpty());
    // A quiet time-out leaves the handle open and the link marked connected.
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_TRUE(link.Connected);
    EXPECT_FALSE(link.Waiting);
}

TEST_F(DeviceLinkTest, ATimeOutDropsTheLinkThenReportsOnce)
{
    processor.SetSilent(true);
    // The keep-alive runs, but neither it nor its watchdog comes before the
    // reply time-out: that one has to drop the link by itself.
    Timer3.setEnabled(true);
    // The watchdog is set to twice the reply time-out, and the keep-alive is checked to fire later
    // still, so the reply time-out is first to end the wait.
    Timer4.setInterval(2 * DeviceLink::ReplyTimeoutMs);
    Timer4.setEnabled(true);
    ASSERT_GT(Timer3.Interval(), DeviceLink::ReplyTimeoutMs);
    int timeOuts = 0;
    QObject::connect(&TimeOuter, &FormTimer::Timer, [&] { ++timeOuts; });
    bool downWhileShown = false;
    int timeOutsWhenShown = -1;
    // Records the link's state at the moment the box appears, to prove the link was torn down
    // before the message.
    boxes.onShow = [&](const RecordingMessageBox::Shown&) {
        timeOutsWhenShown = timeOuts;
        downWhileShown = !link.Connected && RS232Port::hComPort == SerialDevice::InvalidHandle &&
                         statuses == QStringList{DeviceLink::DisconnectedText} && !Timer3.Enabled() &&
                         !Timer4.Enabled();
    };
    EXPECT_FALSE(LiveWrite(Group::InputSelection, 0, 0, 2));
    ASSERT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_EQ(timeOutsWhenShown, 1) << "the message came before the reply time-out";
    EXPECT_EQ(boxes.shown().front().style, MsgBoxStyle::Exclamation);
    EXPECT_TRUE(downWhileShown);  // the operator reads the message with the link already down
    EXPECT_EQ(statuses, QStringList{DeviceLink::DisconnectedText});
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
}

TEST_F(DeviceLinkTest, WhileACommandWaitsTheWindowTakesNoInputAndNoSecondCommand)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton("x", &window);
    button->move(0, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    QWidget logWindow;
    auto* logEdit = new QLineEdit(&logWindow);
    logWindow.show();
    GuardInputOf(&window);

    processor.SetSetting(Group::ChannelVolume, 0, 2, 0x31);
    // The reply is held 500 ms, so the input and the second command at 100 ms land inside the
    // wait.
    processor.SetReplyDelay(500);
    bool second = true;
    bool recordKept = false;
    QTimer::singleShot(100, [&] {
        QTest::keyClick(edit, Qt::Key_A);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(logEdit, Qt::Key_B);
        // Snapshots every field a second command could disturb, to compare after it is refused.
        const auto before = std::make_tuple(link.ReplyMode, link.ReplyLen, link.RxIndex, link.SendBuf, link.Waiting,
                                            link.ReplyOK, link.Log.CommLogText);
        second = LiveWrite(Group::Music, 0, 1, 9);
        recordKept = before == std::make_tuple(link.ReplyMode, link.ReplyLen, link.RxIndex, link.SendBuf,
                                               link.Waiting, link.ReplyOK, link.Log.CommLogText);
    });
    ASSERT_TRUE(Read(Group::ChannelVolume, 0, 2));
    EXPECT_EQ(link.DataBuf[0], 0x31);
    EXPECT_FALSE(second);
    EXPECT_TRUE(recordKept);
    // Only the first frame reached the emulator: the refused command wrote nothing.
    EXPECT_EQ(processor.FrameCount(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(logEdit->text(), "b");  // other windows keep working

    // Once the reply is in, the window takes input again.
    QTest::keyClick(edit, Qt::Key_A);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(clicks, 1);
}

// A handler that throws while a command waits (the wait runs the window's
// events) must not leave the window's input held: the wait's announcement
// ends on every way out of it.
TEST_F(DeviceLinkTest, AnExceptionDuringTheWaitLeavesTheWindowFree)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    GuardInputOf(&window);
    processor.SetReplyDelay(300);
    bool guardedDuringTheWait = false;
    // Due at once, it comes in the wait's first turn, long before the reply.
    QTimer::singleShot(0, [&] {
        guardedDuringTheWait = guard.isActive();
        throw std::runtime_error("a handler failed");
    });

    // The exception thrown by the timer handler passes out of the wait's event processing and out
    // of LiveWrite.
    EXPECT_THROW(LiveWrite(Group::Music, 0, 1, 9), std::runtime_error);
    EXPECT_TRUE(guardedDuringTheWait);
    // The guard is released even though the wait ended by an exception.
    EXPECT_FALSE(guard.isActive());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
    // The reply still comes in and ends the wait that was left.
    EXPECT_TRUE(RunEventsUntil([&] { return !link.Waiting; }));
}

TEST_F(DeviceLinkTest, AProcessorUnpluggedDuringAWaitEndsInTheTimeOutWithoutSpinning)
{
    processor.SetReplyDelay(1000);
    // The hang-up comes 100 ms into a reply held for 1000 ms, so the reply never arrives.
    QTimer::singleShot(100, [&] { processor.HangUp(); });
    QElapsedTimer clock;
    clock.start();
    const qint64 processorTimeBefore = ProcessorTimeMs();
    EXPECT_FALSE(LiveWrite(Group::Music, 0, 1, 9));
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 4000);
    // Processor time under half the wall time shows the wait sleeps between checks.
    EXPECT_LT(ProcessorTimeMs() - processorTimeBefore, elapsed / 2);  // the wait sleeps, it does not poll hot
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);

    // The device is gone for the next scan as well.
    EXPECT_FALSE(link.ConnectDevice());
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), DeviceLink::DisconnectedText);
    EXPECT_EQ(boxes.shown().size(), 1);
}
