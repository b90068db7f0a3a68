/*
 * Tests the table that maps COM port numbers to device paths and the SerialDevice calls. Most
 * cases run against a ProcessorEmulator and use its slave path as the port. Each device case opens
 * the port, configures it at 9600 and 8, exercises one call and closes the handle itself.
 */
#include "platform/ComPortTable.h"
#include "platform/SerialDevice.h"
#include "support/ReadFromPort.h"
#include "support/ScopedComPorts.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

// The mapping is by offset: 1 to 4 give ttyS0 to ttyS3, 5 to 8 give ttyUSB0 to ttyUSB3, and 9 to
// 12 give ttyACM0 to ttyACM3. For example, 10 minus 9 gives ttyACM1. Any number outside 1 to 12
// gives an empty path.
TEST(ComPortTable, NumbersMapToTheThreeDeviceFamilies)
{
    const struct {
        int number;
        const char* path;
    } cases[] = {
        {1, "/dev/ttyS0"},   {4, "/dev/ttyS3"},   {5, "/dev/ttyUSB0"}, {8, "/dev/ttyUSB3"},
        {9, "/dev/ttyACM0"}, {10, "/dev/ttyACM1"}, {12, "/dev/ttyACM3"}, {0, ""},
        {13, ""},            {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultComPortPath(c.number), QString::fromLatin1(c.path)) << c.number;
}

TEST(ComPortTable, AReplacedTableIsUsedUntilRestored)
{
    {
        // ScopedComPorts replaces the whole table rather than adding to it, so number 1, absent
        // from it, has no path. The default table returns when the object leaves scope at the
        // closing brace.
        ScopedComPorts ports({{3, "/dev/null"}});
        EXPECT_EQ(ComPortPath(3), "/dev/null");
        EXPECT_EQ(ComPortPath(1), "");
    }
    EXPECT_EQ(ComPortPath(1), "/dev/ttyS0");
}

TEST(SerialDevice, ASecondOpenFailsWhileTheFirstHoldsTheDevice)
{
    ProcessorEmulator processor;
    ASSERT_TRUE(processor.IsOpen());
    const int first = SerialDevice::Open(processor.SlavePath());
    ASSERT_NE(first, SerialDevice::InvalidHandle);
    // The port is held exclusively, so a second open of the same path fails while the first handle
    // is still open.
    EXPECT_EQ(SerialDevice::Open(processor.SlavePath()), SerialDevice::InvalidHandle);
    SerialDevice::Close(first);

    // Released by the close: the next owner gets it.
    const int again = SerialDevice::Open(processor.SlavePath());
    EXPECT_NE(again, SerialDevice::InvalidHandle);
    SerialDevice::Close(again);
}

TEST(SerialDevice, MissingDeviceAndEmptyPathFailToOpen)
{
    EXPECT_EQ(SerialDevice::Open("/dev/no-such-serial-port"), SerialDevice::InvalidHandle);
    // An empty path is refused just like a path to a device that does not exist.
    EXPECT_EQ(SerialDevice::Open(""), SerialDevice::InvalidHandle);
}

TEST(SerialDevice, ConfigureRefusesWhatIsNoTerminal)
{
    const int fd = SerialDevice::Open("/dev/null");
    ASSERT_NE(fd, SerialDevice::InvalidHandle);
    // /dev/null opens but is not a terminal, so line settings cannot be applied to it. An invalid
    // handle is refused in the same way.
    EXPECT_FALSE(SerialDevice::Configure(fd, 9600, 8));
    SerialDevice::Close(fd);
    EXPECT_FALSE(SerialDevice::Configure(SerialDevice::InvalidHandle, 9600, 8));
}

TEST(SerialDevice, ReadReturnsAtOnceWhenNothingWaits)
{
    ProcessorEmulator processor;
    const int fd = SerialDevice::Open(processor.SlavePath());
    ASSERT_TRUE(SerialDevice::Configure(fd, 9600, 8));
    unsigned char buffer[16];
    QElapsedTimer clock;
    clock.start();
    // Read returns 0 bytes at once instead of waiting for data. The 500 ms bound catches a read
    // that blocks.
    EXPECT_EQ(SerialDevice::Read(fd, buffer, sizeof buffer), 0);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(SerialDevice::QueuedBytes(fd), 0);
    SerialDevice::Close(fd);
}

// Control characters of a terminal (CR, LF, XON, XOFF, interrupt, erase,
// end of file) are ordinary values on this line and must pass both ways.
TEST(SerialDevice, EveryByteValuePassesUntouchedBothWays)
{
    ProcessorEmulator processor;
    const int fd = SerialDevice::Open(processor.SlavePath());
    ASSERT_TRUE(SerialDevice::Configure(fd, 9600, 8));

    const QByteArray values = QByteArray::fromHex("0d0a111303047f001a1cff");
    const QByteArray frame = QByteArray::fromHex("cd0000000000");
    for (char v : values) {
        QByteArray f = frame;
        f[5] = v;
        ASSERT_EQ(SerialDevice::Write(fd, reinterpret_cast<const unsigned char*>(f.constData()), 6, 550), 6);
    }
    // The check waits until the emulator has as many frames as there are values. It then compares
    // byte 5 of each frame with the value sent in it.
    ASSERT_TRUE(processor.WaitForFrames(int(values.size()), 2000));
    const QList<QByteArray> frames = processor.Frames();
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(frames[i].at(5), values[i]) << i;
    EXPECT_EQ(ReadFromPort(fd, int(values.size())), QByteArray(values.size(), 0x33));  // the acknowledges

    // This covers the other direction: the emulator sends the values raw, and the port must read
    // them back unchanged and in order.
    processor.SendBytes(values);
    EXPECT_EQ(ReadFromPort(fd, int(values.size())), values);
    SerialDevice::Close(fd);
}

TEST(SerialDevice, PurgeDiscardsWhatWaits)
{
    ProcessorEmulator processor;
    const int fd = SerialDevice::Open(processor.SlavePath());
    ASSERT_TRUE(SerialDevice::Configure(fd, 9600, 8));
    processor.SendBytes("\x01\x02\x03");
    QElapsedTimer clock;
    clock.start();
    // The bytes reach the input queue asynchronously, so the loop polls every 2 ms for up to 2 s
    // before checking the count and purging.
    while (SerialDevice::QueuedBytes(fd) < 3 && clock.elapsed() < 2000)
        QThread::msleep(2);
    ASSERT_EQ(SerialDevice::QueuedBytes(fd), 3);
    SerialDevice::Purge(fd);
    EXPECT_EQ(SerialDevice::QueuedBytes(fd), 0);
    SerialDevice::Close(fd);
}

TEST(SerialDevice, WritesAfterAHangUpFailWithoutHanging)
{
    ProcessorEmulator processor;
    const int fd = SerialDevice::Open(processor.SlavePath());
    ASSERT_TRUE(SerialDevice::Configure(fd, 9600, 8));
    // After the hang-up, Write reports 0 bytes written and Read reports 0 bytes read. Both must
    // return within a second in total instead of blocking.
    processor.HangUp();
    const unsigned char frame[6] = {0xCD, 0xE2, 0, 0, 0, 0x6E};
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SerialDevice::Write(fd, frame, 6, 550), 0);
    unsigned char buffer[8];
    EXPECT_EQ(SerialDevice::Read(fd, buffer, sizeof buffer), 0);
    EXPECT_LT(clock.elapsed(), 1000);
    SerialDevice::Close(fd);
}
