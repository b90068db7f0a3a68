/*
 * These tests drive a ProcessorEmulator from the panel's end of a serial line. Each test opens the
 * emulator's slave path at 9600 baud and 8 bits, writes six-byte frames or single bytes, and reads
 * the answers back. Replies, silences, delays and stray bytes are set directly on the emulator
 * object. Its record of the frames and bytes it heard is then compared with what was sent.
 */
#include "platform/SerialDevice.h"
#include "support/ReadFromPort.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

// The panel's side of the line, plainly: frames out, bytes in.
class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The emulator is a member built before SetUp runs, so a failed open stops the test here
        // rather than in a later write.
        ASSERT_TRUE(processor.IsOpen());
        fd = SerialDevice::Open(processor.SlavePath());
        ASSERT_NE(fd, SerialDevice::InvalidHandle);
        ASSERT_TRUE(SerialDevice::Configure(fd, 9600, 8));
    }
    void TearDown() override { SerialDevice::Close(fd); }

    void Send(const QByteArray& bytes)
    {
        // A write that moves fewer than all the bytes within 1000 ms fails the test.
        ASSERT_EQ(SerialDevice::Write(fd, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                      int(bytes.size()), 1000),
                  bytes.size());
    }
    void SendHex(const char* hex) { Send(QByteArray::fromHex(hex)); }

    QByteArray Receive(int count, int timeoutMs = 2000) { return ReadFromPort(fd, count, timeoutMs); }
    // What arrives within a short quiet period; for checking that nothing does.
    QByteArray ReceiveFor(int ms) { return Receive(1 << 20, ms); }

    QByteArray Answer(const char* frameHex)
    {
        SendHex(frameHex);
        // Only one byte is read, so an empty result means no answer came within the 2000 ms
        // default.
        return Receive(1);
    }

    ProcessorEmulator processor;
    int fd = SerialDevice::InvalidHandle;
};

// Byte(0x33) is the acknowledgement every write frame expects.
QByteArray Byte(int b)
{
    return QByteArray(1, char(b));
}

}  // namespace

TEST_F(EmulatorTest, AnswersEveryKindOfFrame)
{
    EXPECT_EQ(Answer("CDE20000006E"), Byte(0x6E));  // identify
    EXPECT_EQ(Answer("CD0001030511"), Byte(0x33));  // bulk write
    EXPECT_EQ(Answer("CD0200020713"), Byte(0x33));  // live write
    EXPECT_EQ(Answer("CDEF00000000"), Byte(0x33));  // end of bulk write
    EXPECT_EQ(Answer("CD0B00000000"), QByteArray());  // unknown operation: silence
    // A further 200 ms read shows that no answer to the unknown frame turns up late.
    EXPECT_EQ(Receive(1, 200), QByteArray());
}

TEST_F(EmulatorTest, EchoesTheSyncByte)
{
    SendHex("FC");
    EXPECT_EQ(Receive(1), Byte(0xFC));
    EXPECT_EQ(processor.SyncCount(), 1);
    EXPECT_EQ(processor.FrameCount(), 0);
}

TEST_F(EmulatorTest, ReadsAnswerFromMemoryAndWritesChangeIt)
{
    // The three indices reappear as frame bytes 2 to 4, so table 2, row 20, column 9 is read by CD
    // 01 02 14 09 00, since 20 is 0x14.
    processor.SetSetting(2, 20, 9, 0x2A);  // effect EFF1
    processor.SetSetting(6, 0, 2, 0x40);   // effect channel volume
    processor.SetSetting(12, 0, 0, 0x01);  // input selection
    EXPECT_EQ(Answer("CD0102140900"), Byte(0x2A));
    EXPECT_EQ(Answer("CD0106000200"), Byte(0x40));
    EXPECT_EQ(Answer("CD010C000000"), Byte(0x01));
    EXPECT_EQ(Answer("CD0100050300"), Byte(0x00));  // never written

    // CD 00 00 05 03 12 stores 0x12 at (0,5,3), and the final read of that place returns it.
    EXPECT_EQ(Answer("CD0000050312"), Byte(0x33));
    EXPECT_EQ(Answer("CD0201000408"), Byte(0x33));
    EXPECT_EQ(Answer("CD0005000117"), Byte(0x33));
    EXPECT_EQ(processor.Setting(0, 5, 3), 0x12);
    EXPECT_EQ(processor.Setting(1, 0, 4), 0x08);
    EXPECT_EQ(processor.Setting(5, 0, 1), 0x17);
    EXPECT_EQ(Answer("CD0100050300"), Byte(0x12));
}

TEST_F(EmulatorTest, KeyChangesAreTakenOrRefusedAsTold)
{
    EXPECT_EQ(Answer("CD020B000007"), Byte(0x33));
    processor.SetKeyReply(0x44);
    // Only the key frame (02 0B) takes the new reply; the next line shows other live writes keep
    // 0x33.
    EXPECT_EQ(Answer("CD020B000003"), Byte(0x44));
    // Other live writes are still acknowledged.
    EXPECT_EQ(Answer("CD020A000001"), Byte(0x33));
}

TEST_F(EmulatorTest, RecordsFramesInOrderWhateverTheReadsSplit)
{
    // The pauses split the input across several reads, and the stray 13 between frames and the
    // trailing 17 must not shift the framing. The answers are 6E for identify, FC for the sync
    // echo and 00 for the unwritten cell (7,0,0).
    SendHex("CDE2");
    QThread::msleep(30);
    SendHex("0000");
    QThread::msleep(30);
    SendHex("006EFC13CD01");  // a stray byte between frames is ignored
    QThread::msleep(30);
    SendHex("0700000017");    // the last byte is noise after the frame
    EXPECT_EQ(Receive(3), QByteArray::fromHex("6EFC00"));
    // The record is read only after the emulator reports two frames, or after 1000 ms.
    ASSERT_TRUE(processor.WaitForFrames(2, 1000));
    EXPECT_EQ(processor.Frames(), (QList<QByteArray>{QByteArray::fromHex("CDE20000006E"),
                                                      QByteArray::fromHex("CD0107000000")}));
    EXPECT_EQ(processor.Received(), QByteArray::fromHex("CDE20000006EFC13CD010700000017"));
    processor.ClearRecord();
    EXPECT_EQ(processor.FrameCount(), 0);
    EXPECT_EQ(processor.Received(), QByteArray());
}

TEST_F(EmulatorTest, SilenceForAllFromAFrameOrOnOneFrame)
{
    // Frame 2 alone is silenced. Later, SetSilentFromFrame(5) counts every frame so far, so frame
    // 4 is answered and frames 5 and 6 are not.
    processor.SetSilentOnFrame(2);
    EXPECT_EQ(Answer("CDEF00000000"), Byte(0x33));
    EXPECT_EQ(Answer("CDEF00000000"), QByteArray());
    EXPECT_EQ(Answer("CDEF00000000"), Byte(0x33));

    processor.SetSilentOnFrame(0);
    processor.SetSilentFromFrame(5);
    EXPECT_EQ(Answer("CDEF00000000"), Byte(0x33));
    EXPECT_EQ(Answer("CDEF00000000"), QByteArray());
    EXPECT_EQ(Answer("CDEF00000000"), QByteArray());
    processor.SetSilentFromFrame(0);

    processor.SetSilent(true);
    SendHex("FC");
    EXPECT_EQ(Answer("CDE20000006E"), QByteArray());
    // The seven frames are 3 + 3 + 1; the FC sync byte is not counted as a frame.
    EXPECT_EQ(processor.FrameCount(), 7);  // silent, but still listening
}

TEST_F(EmulatorTest, ModelByteEchoAndStrayBytesAsTold)
{
    processor.SetModelByte(0x33);
    EXPECT_EQ(Answer("CDE20000006E"), Byte(0x33));

    processor.SetEchoSync(false);
    SendHex("FC");
    EXPECT_EQ(ReceiveFor(200), QByteArray());

    processor.SetStrayBytes(QByteArray::fromHex("350F"));
    SendHex("CD0200000100");
    // The stray bytes 35 0F arrive ahead of the 33 acknowledgement.
    EXPECT_EQ(Receive(3), QByteArray::fromHex("350F33"));

    processor.SendKeyReset();
    EXPECT_EQ(Receive(1), Byte(0xFE));
}

TEST_F(EmulatorTest, LateAnswersComeAfterTheirDelay)
{
    processor.SetReplyDelay(400);
    processor.SetEchoDelay(150);
    SendHex("CDE20000006E");
    SendHex("FC");
    // The echo waits 150 ms against 400 ms for the answer, so it comes first within the 300 ms
    // read.
    EXPECT_EQ(Receive(1, 300), Byte(0xFC));  // the echo overtakes the late answer
    EXPECT_EQ(Receive(1, 2000), Byte(0x6E));
}

TEST_F(EmulatorTest, HangingUpEndsTheLine)
{
    processor.HangUp();
    EXPECT_FALSE(processor.IsOpen());
    const unsigned char frame[6] = {0xCD, 0xE2, 0, 0, 0, 0x6E};
    // After HangUp the write moves no bytes at all.
    EXPECT_EQ(SerialDevice::Write(fd, frame, 6, 500), 0);
    EXPECT_EQ(ReceiveFor(100), QByteArray());
}
