#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/SerialDevice.h"
#include "support/EventLoop.h"

#include "LinkFixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

class ConnectionTest : public LinkFixture {
protected:
    ConnectionTest()
    {
        link.SendCurrentModes = [this] {
            ++pushes;
            pushedWhileConnected = link.Connected && !link.QuietMode;
        };
    }

    // Points the port table at emulators: {number, emulator}.
    void Ports(std::initializer_list<std::pair<int, ProcessorEmulator*>> table)
    {
        QMap<int, QString> paths;
        for (const auto& [number, emulator] : table)
            paths[number] = emulator->SlavePath();
        portTable = std::make_unique<ScopedComPorts>(paths);
    }

    std::unique_ptr<ScopedComPorts> portTable;
    int pushes = 0;
    bool pushedWhileConnected = false;
};

}  // namespace

TEST_F(ConnectionTest, AProcessorOnCom5IsFoundKeptAndPushedTo)
{
    ProcessorEmulator later;
    Ports({{5, &processor}, {6, &later}});
    ASSERT_TRUE(link.ConnectDevice());
    EXPECT_TRUE(link.Connected);
    EXPECT_FALSE(link.QuietMode);
    EXPECT_EQ(statuses, QStringList{DeviceLink::ConnectedText});
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(pushedWhileConnected);
    EXPECT_TRUE(Timer3.Enabled());
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_EQ(processor.Frames(), QList<QByteArray>{QByteArray::fromHex("CDE20000006E")});
    EXPECT_EQ(later.FrameCount(), 0);  // the ports after the processor are not tried
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ConnectionTest, NoPortsAtAllEndsWithTheDisconnectedText)
{
    Ports({});
    EXPECT_FALSE(link.ConnectDevice());
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(statuses, QStringList{DeviceLink::DisconnectedText});
    EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_EQ(pushes, 0);
    EXPECT_FALSE(Timer3.Enabled());
}

TEST_F(ConnectionTest, SilentAndWrongDevicesAreSkippedAndTheScanGoesOn)
{
    ProcessorEmulator silent;
    silent.SetSilent(true);
    ProcessorEmulator otherModel;
    otherModel.SetModelByte(0x33);
    Ports({{1, &silent}, {2, &otherModel}, {3, &processor}});

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(link.ConnectDevice());
    EXPECT_GE(clock.elapsed(), 700 + 1000);  // the silent port's time-out, the pause after the wrong model
    EXPECT_EQ(statuses, (QStringList{DeviceLink::ModelMismatchText, DeviceLink::ConnectedText}));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(silent.FrameCount(), 1);
    EXPECT_EQ(otherModel.FrameCount(), 1);
    EXPECT_EQ(processor.FrameCount(), 1);

    // The skipped ports were closed behind the scan.
    for (ProcessorEmulator* skipped : {&silent, &otherModel}) {
        const int fd = SerialDevice::Open(skipped->SlavePath());
        EXPECT_NE(fd, SerialDevice::InvalidHandle);
        SerialDevice::Close(fd);
    }
}

// No link is up while the search probes a port, so nothing the operator does
// can send: the window stays the operator's through the probe's wait and the
// pause that shows a wrong model.
TEST_F(ConnectionTest, TheWindowStaysTheOperatorsWhileTheSearchProbesAPort)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    GuardInputOf(&window);
    ProcessorEmulator silent;
    silent.SetSilent(true);
    processor.SetModelByte(0x33);
    Ports({{1, &silent}, {2, &processor}});

    QStringList typed;
    auto typeNow = [&] {
        QTest::keyClick(edit, Qt::Key_A);
        typed << edit->text();
    };
    QTimer::singleShot(300, typeNow);  // COM1 answers nothing: the 700 ms quiet wait
    QObject::connect(&link, &DeviceLink::StatusText, [&](const QString& text) {
        if (text == DeviceLink::ModelMismatchText)
            QTimer::singleShot(300, typeNow);  // COM2 answers another model: the 1 s pause
    });
    EXPECT_FALSE(link.ConnectDevice());
    EXPECT_EQ(typed, (QStringList{"a", "aa"}));
}

TEST_F(ConnectionTest, TheConnectTimerScansEveryTwoSecondsUntilConnected)
{
    Ports({});
    CommConnect.setEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return statuses.size() == 1; }, 1000));
    EXPECT_EQ(CommConnect.Interval(), 2000);
    EXPECT_TRUE(CommConnect.Enabled());

    Ports({{5, &processor}});
    ASSERT_TRUE(RunEventsUntil([&] { return link.Connected; }, 3000));
    const int frames = processor.FrameCount();
    RunEventsFor(2300);  // a tick while connected does nothing
    EXPECT_EQ(processor.FrameCount(), frames);
    EXPECT_TRUE(CommConnect.Enabled());
}

TEST_F(ConnectionTest, TheWatchdogDropsASilentProcessorAndTheNextScanFindsItAgain)
{
    // The keep-alive comes faster here than in the window, to keep the test short.
    Timer3.setInterval(300);
    Timer4.setInterval(600);
    processor.SetEchoDelay(150);
    Ports({{5, &processor}});
    CommConnect.setEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return link.Connected; }, 1000));

    // Echoed sync bytes disarm the watchdog each time.
    ASSERT_TRUE(RunEventsUntil([&] { return processor.SyncCount() >= 3; }, 3000));
    EXPECT_TRUE(link.Connected);
    EXPECT_TRUE(boxes.shown().isEmpty());

    bool droppedBeforeMessage = false;
    boxes.onShow = [&](const RecordingMessageBox::Shown&) {
        droppedBeforeMessage = !link.Connected && RS232Port::hComPort == SerialDevice::InvalidHandle;
    };
    processor.SetSilent(true);
    ASSERT_TRUE(RunEventsUntil([&] { return !link.Connected; }, 3000));
    ASSERT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_EQ(boxes.shown().front().style, MsgBoxStyle::Exclamation);
    EXPECT_TRUE(droppedBeforeMessage);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), DeviceLink::DisconnectedText);

    processor.SetSilent(false);
    ASSERT_TRUE(RunEventsUntil([&] { return link.Connected; }, 3000));
    EXPECT_EQ(pushes, 2);
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(ConnectionTest, TheWatchdogDropsAProcessorUnpluggedWhileIdle)
{
    Timer3.setInterval(300);
    Timer4.setInterval(600);
    Ports({{5, &processor}});
    ASSERT_TRUE(link.ConnectDevice());
    processor.HangUp();
    ASSERT_TRUE(RunEventsUntil([&] { return !link.Connected; }, 2000));
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
    RunEventsFor(700);  // no keep-alive goes to the closed port, no second message
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(Timer4.Enabled());
}

// A sync byte went out just before a command that timed out: the watchdog it
// armed belongs to the dropped link and must not drop the next one.
TEST_F(ConnectionTest, AWatchdogArmedBeforeATimeOutLeavesTheNextConnectionAlone)
{
    Timer4.setInterval(4500);
    Ports({{5, &processor}});
    ASSERT_TRUE(link.ConnectDevice());
    processor.SetSilent(true);
    link.Timer3_Timer();
    EXPECT_FALSE(link.SendCommand(Protocol::AcknowledgeReply, 0, Protocol::Operation::LiveWrite, Protocol::Group::Mute,
                                  0, 0, 1, false));
    ASSERT_FALSE(link.Connected);

    processor.SetSilent(false);
    ASSERT_TRUE(link.ConnectDevice());
    RunEventsFor(800);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
}

TEST_F(ConnectionTest, NoKeepAliveWhileDisconnected)
{
    Timer3.setInterval(100);
    Timer3.setEnabled(true);
    link.Log.CommLogShown = true;
    RunEventsFor(350);
    EXPECT_FALSE(Timer4.Enabled());
    EXPECT_TRUE(link.Log.CommLogText.isEmpty());
}

// The watchdog drops the link while a command waits, and its message stays
// open past the command's own time-out; behind it the search finds the
// processor again. The command fails without a message of its own, and
// whatever the new link answered meanwhile is not taken as its reply.
TEST_F(ConnectionTest, ACommandWhoseLinkWasLostWhileItWaitedFailsQuietlyAndLeavesTheNewLinkUp)
{
    Timer3.setInterval(300);
    Timer4.setInterval(600);
    Ports({{5, &processor}});
    ASSERT_TRUE(link.ConnectDevice());
    CommConnect.setEnabled(true);
    processor.SetSilent(true);
    bool foundAgain = false;
    boxes.onShow = [&](const RecordingMessageBox::Shown&) {
        RunEventsUntil([&] { return !link.Waiting; }, 5000);
        processor.SetSilent(false);
        foundAgain = RunEventsUntil([&] { return link.Connected; }, 3000);
    };

    EXPECT_FALSE(link.SendCommand(Protocol::AcknowledgeReply, 0, Protocol::Operation::LiveWrite, Protocol::Group::Mute,
                                  0, 0, 1, false));
    EXPECT_TRUE(foundAgain);
    EXPECT_EQ(boxes.texts(), QStringList{DeviceLink::TimeoutMessage});
    EXPECT_TRUE(link.Connected);
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), DeviceLink::ConnectedText);
    EXPECT_EQ(pushes, 2);
}
