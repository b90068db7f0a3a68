// What the stand-in processor does with the bytes it receives: its memory of
// the settings, its answers, and the ways it can be told to misbehave.
#include "tools/emulator/ProcessorEmulator.h"

#include <algorithm>

namespace {

// Only this byte starts a frame when nothing is being collected. FrameLength counts it too, which
// leaves five bytes: operation, group, row, parameter and value, as HandleFrame reads them.
constexpr unsigned char FrameHeader = 0xCD;
constexpr int FrameLength = 6;

// Codes found in the second byte of a frame. HandleFrame answers only these, and any other code
// gets no reply.
enum Operation : unsigned char {
    BulkWrite = 0x00,
    Read = 0x01,
    LiveWrite = 0x02,
    Identify = 0xE2,
    EndOfBulkWrite = 0xEF,
};
// A LiveWrite to this group is answered with keyReply_ instead of Acknowledge.
constexpr int KeyGroup = 11;

}  // namespace

void ProcessorEmulator::SetSetting(int group, int row, int parameter, unsigned char value)
{
    std::lock_guard lock(mutex_);
    memory_[Address(group, row, parameter)] = value;
}

// An address that was never written reads as 0, the same value a Read frame returns for it.
unsigned char ProcessorEmulator::Setting(int group, int row, int parameter) const
{
    std::lock_guard lock(mutex_);
    const auto it = memory_.find(Address(group, row, parameter));
    return it == memory_.end() ? 0 : it->second;
}

void ProcessorEmulator::SetModelByte(unsigned char model)
{
    Store(model_, model);
}

void ProcessorEmulator::SetKeyReply(unsigned char reply)
{
    Store(keyReply_, reply);
}

// Negative delays are clamped to 0.
void ProcessorEmulator::SetReplyDelay(int ms)
{
    Store(replyDelayMs_, std::max(ms, 0));
}

void ProcessorEmulator::SetEchoDelay(int ms)
{
    Store(echoDelayMs_, std::max(ms, 0));
}

void ProcessorEmulator::SetEchoSync(bool on)
{
    Store(echoSync_, on);
}

void ProcessorEmulator::SetSilent(bool on)
{
    Store(silent_, on);
}

void ProcessorEmulator::SetSilentFromFrame(int frameNumber)
{
    // A value of 0 turns this rule off, because Answers checks silentFrom_ > 0.
    Store(silentFrom_, std::max(frameNumber, 0));
}

void ProcessorEmulator::SetSilentOnFrame(int frameNumber)
{
    // Frame numbers start at 1, since HandleFrame passes frames_.size() after appending, so 0
    // matches no frame and turns this rule off.
    Store(silentOn_, std::max(frameNumber, 0));
}

void ProcessorEmulator::SetStrayBytes(const QByteArray& bytes)
{
    Store(stray_, bytes);
}

// For example, with silentFrom_ 3 and silentOn_ 0, frames 1 and 2 are answered and every later
// frame is not. With silentFrom_ 0 and silentOn_ 2, only frame 2 goes unanswered.
bool ProcessorEmulator::Answers(int frameNumber) const
{
    if (silent_)
        return false;
    if (silentFrom_ > 0 && frameNumber >= silentFrom_)
        return false;
    return silentOn_ != frameNumber;
}

void ProcessorEmulator::HandleByte(unsigned char byte)
{
    // Every byte is logged, including noise and sync bytes.
    received_.append(char(byte));
    if (partial_.isEmpty()) {
        if (byte == SyncByte) {
            ++syncCount_;
            if (echoSync_ && !silent_)
                Schedule(echoDelayMs_, QByteArray(1, char(SyncByte)));
        } else if (byte == FrameHeader) {
            partial_.append(char(byte));
        }
        return;  // anything else between frames is line noise
    }
    // Once a header has started a frame, every byte is taken as frame data, even one equal to
    // SyncByte or FrameHeader, until there are six.
    partial_.append(char(byte));
    if (partial_.size() == FrameLength) {
        // The buffer is copied and cleared before HandleFrame runs, so the next byte starts a
        // fresh frame.
        const QByteArray frame = partial_;
        partial_.clear();
        HandleFrame(frame);
    }
}

void ProcessorEmulator::HandleFrame(const QByteArray& frame)
{
    // Frames with unknown operations are recorded too, so they still count toward frame numbering.
    frames_.append(frame);
    framesChanged_.notify_all();

    const auto operation = static_cast<unsigned char>(frame[1]);
    const int group = static_cast<unsigned char>(frame[2]);
    const int row = static_cast<unsigned char>(frame[3]);
    const int parameter = static_cast<unsigned char>(frame[4]);
    const auto value = static_cast<unsigned char>(frame[5]);

    QByteArray answer;
    switch (operation) {
    case Identify:
        answer.append(char(model_));
        break;
    case BulkWrite:
    case LiveWrite:
        // Bulk and live writes store the value in the same way, and only their reply differs.
        memory_[Address(group, row, parameter)] = value;
        answer.append(char(operation == LiveWrite && group == KeyGroup ? keyReply_ : Acknowledge));
        break;
    case EndOfBulkWrite:
        answer.append(char(Acknowledge));
        break;
    case Read: {
        const auto it = memory_.find(Address(group, row, parameter));
        answer.append(char(it == memory_.end() ? 0 : it->second));
        break;
    }
    default:
        return;  // an operation the processor does not know goes unanswered
    }
    // Silence suppresses only the reply, because memory has already changed. Any stray bytes go
    // out ahead of the answer after replyDelayMs_.
    if (Answers(int(frames_.size())))
        Schedule(replyDelayMs_, stray_ + answer);
}
