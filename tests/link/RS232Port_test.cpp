/*
 * Exercises RS232Port's static functions for open, setup, count, read, write and close.
 * ScopedComPorts maps COM5 to the emulator and COM3 to /dev/null. The handle hComPort and the
 * count RxCount are static and shared by every test, so TearDown closes the port after each one.
 * RxCount changes only through GetRxCount, which each test calls before reading it.
 */
#include "link/RS232Port.h"
#include "platform/SerialDevice.h"
#include "support/ScopedComPorts.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class RS232PortTest : public ::testing::Test {
protected:
    void TearDown() override { RS232Port::CloseComPort(); }

    // Waits until the terminal holds `count` received bytes.
    bool WaitForQueued(int count)
    {
        QElapsedTimer clock;
        clock.start();
        // Asks the device directly, bypassing RS232Port, every 2 ms for up to 2 s, so tests know
        // the bytes have arrived before they count them.
        while (SerialDevice::QueuedBytes(RS232Port::hComPort) < count) {
            if (clock.elapsed() > 2000)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    ProcessorEmulator processor;
    // /dev/null opens like a port but is no terminal, which lets setup fail on an open handle.
    ScopedComPorts ports{{{5, processor.SlavePath()}, {3, "/dev/null"}}};
};

}  // namespace

TEST_F(RS232PortTest, OpenAndSetupSucceedOnTheProcessorsLine)
{
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_TRUE(RS232Port::SetupComPort(9600, 8));
}

TEST_F(RS232PortTest, APortWithNoDeviceFailsAndTheFollowingCloseDoesNothing)
{
    // None of these names a mapped port. Each failed open leaves the handle invalid, and the close
    // after it changes nothing.
    for (const char* number : {"1", "12", "0", "x"}) {
        EXPECT_FALSE(RS232Port::OpenComPort(number)) << number;
        EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
        RS232Port::CloseComPort();
        EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
    }
}

TEST_F(RS232PortTest, CloseTwiceIsHarmlessAndFreesThePort)
{
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    RS232Port::CloseComPort();
    RS232Port::CloseComPort();
    EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
    EXPECT_TRUE(RS232Port::OpenComPort("5"));
}

TEST_F(RS232PortTest, SetupOfADeviceThatIsNoSerialLineFails)
{
    ASSERT_TRUE(RS232Port::OpenComPort("3"));
    EXPECT_FALSE(RS232Port::SetupComPort(9600, 8));
    // A failed setup leaves the handle open.
    EXPECT_NE(RS232Port::hComPort, SerialDevice::InvalidHandle);  // the caller closes it
}

TEST_F(RS232PortTest, APortHeldElsewhereDoesNotOpen)
{
    const int other = SerialDevice::Open(processor.SlavePath());
    ASSERT_NE(other, SerialDevice::InvalidHandle);
    // Another open of the same line prevents OpenComPort until that handle is closed.
    EXPECT_FALSE(RS232Port::OpenComPort("5"));
    SerialDevice::Close(other);
    EXPECT_TRUE(RS232Port::OpenComPort("5"));
}

TEST_F(RS232PortTest, SetupDiscardsBytesThatWaitedBeforeIt)
{
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    processor.SendBytes("\x10\x11\x12");
    ASSERT_TRUE(WaitForQueued(3));
    // Setup drops the three bytes that were queued before it.
    ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));
    RS232Port::GetRxCount();
    EXPECT_EQ(RS232Port::RxCount, 0);
}

TEST_F(RS232PortTest, RxCountIsCappedAt100AndTheRestStaysQueued)
{
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));
    RS232Port::GetRxCount();
    EXPECT_EQ(RS232Port::RxCount, 0);

    QByteArray sent;
    // Distinct bytes 0 to 149, so the final comparison catches any loss or reordering across the
    // two reads.
    for (int i = 0; i < 150; ++i)
        sent.append(char(i));
    processor.SendBytes(sent);
    ASSERT_TRUE(WaitForQueued(150));

    RS232Port::GetRxCount();
    ASSERT_EQ(RS232Port::RxCount, 100);
    unsigned char buffer[501];
    ASSERT_EQ(RS232Port::ReadComPort(buffer, RS232Port::RxCount), 100);
    RS232Port::GetRxCount();
    // After a capped read of 100, the remaining 50 are still queued and counted next time.
    ASSERT_EQ(RS232Port::RxCount, 50);
    ASSERT_EQ(RS232Port::ReadComPort(buffer + 100, RS232Port::RxCount), 50);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 150), sent);
    RS232Port::GetRxCount();
    EXPECT_EQ(RS232Port::RxCount, 0);
}

TEST_F(RS232PortTest, FramesWrittenArriveWhole)
{
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));
    const unsigned char identify[6] = {0xCD, 0xE2, 0x00, 0x00, 0x00, 0x6E};
    const unsigned char write[6] = {0xCD, 0x00, 0x02, 0x14, 0x03, 0x0D};
    RS232Port::WriteComPort(identify, 6);
    RS232Port::WriteComPort(write, 6);
    // Two frames written back to back are seen by the emulator as two whole frames, in order.
    ASSERT_TRUE(processor.WaitForFrames(2, 2000));
    EXPECT_EQ(processor.Frames(), (QList<QByteArray>{QByteArray::fromHex("CDE20000006E"),
                                                      QByteArray::fromHex("CD000214030D")}));
}

TEST_F(RS232PortTest, AClosedPortReadsNothingAndCountsNothing)
{
    unsigned char buffer[8];
    // With no port open, a read returns 0 and the count stays 0.
    EXPECT_EQ(RS232Port::ReadComPort(buffer, 8), 0);
    RS232Port::GetRxCount();
    EXPECT_EQ(RS232Port::RxCount, 0);
    RS232Port::WriteComPort(buffer, 6);  // goes nowhere, and does not fail loudly
}
