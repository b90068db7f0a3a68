/*
 * Shows that RS232Port::SetLine reroutes the byte count, reads and writes to an installed Line in
 * place of the open device. SetLine returns the Line it replaces, and nullptr puts the device
 * back. HeldLine serves its waiting bytes first in, first out, and keeps everything written to it.
 */
#include "link/RS232Port.h"
#include "support/ScopedComPorts.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A line that holds what "arrived" and keeps what is written.
class HeldLine : public RS232Port::Line {
public:
    QByteArray waiting, written;
    int QueuedBytes() override { return int(waiting.size()); }
    int Read(unsigned char* buffer, int count) override
    {
        // A read takes at most what is waiting and removes it, so a short queue returns fewer
        // bytes than asked.
        const int n = std::min(count, int(waiting.size()));
        std::copy_n(waiting.constData(), n, buffer);
        waiting.remove(0, n);
        return n;
    }
    void Write(const unsigned char* data, int count) override
    {
        written.append(reinterpret_cast<const char*>(data), count);
    }
};

class RS232PortLineTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        RS232Port::SetLine(nullptr);
        RS232Port::CloseComPort();
    }

    ProcessorEmulator processor;
    ScopedComPorts ports{{{5, processor.SlavePath()}}};
};

}  // namespace

TEST_F(RS232PortLineTest, ALinePutInPlaceTakesTheDataPathUntilTheDeviceIsPutBack)
{
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));

    HeldLine line;
    line.waiting = QByteArray(150, '\x11');
    EXPECT_EQ(RS232Port::SetLine(&line), nullptr);
    RS232Port::GetRxCount();
    // The count is capped at 100 for a Line as well, with 150 bytes waiting.
    EXPECT_EQ(RS232Port::RxCount, 100);
    unsigned char buffer[100];
    EXPECT_EQ(RS232Port::ReadComPort(buffer, RS232Port::RxCount), 100);
    EXPECT_EQ(line.waiting.size(), 50);
    const unsigned char held[6] = {0xCD, 0x02, 0x00, 0x01, 0x02, 0x03};
    RS232Port::WriteComPort(held, 6);
    EXPECT_EQ(line.written, QByteArray(reinterpret_cast<const char*>(held), 6));

    // Once the device is back, writes go to the emulator again and no longer reach the removed
    // line.
    EXPECT_EQ(RS232Port::SetLine(nullptr), &line);
    const unsigned char sent[6] = {0xCD, 0x02, 0x00, 0x01, 0x02, 0x04};
    RS232Port::WriteComPort(sent, 6);
    ASSERT_TRUE(processor.WaitForFrames(1, 2000));
    // Only the frame written after the device came back reached the processor.
    EXPECT_EQ(processor.Frames(), QList<QByteArray>{QByteArray::fromHex("CD0200010204")});
}
