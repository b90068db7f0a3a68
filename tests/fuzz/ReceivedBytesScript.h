#pragma once

// The input of the received-bytes fuzz target read as a script of
// instructions, each by its first byte:
//   00-7F  that many bytes plus one arrive, taken from the script;
//   80-BF  the poll runs (low six bits) plus one times;
//   C0-DF  a command: bit 0 probing (QuietMode), bit 1 log window open,
//          bit 2 data mode with the reply length in the next byte, bits 3-4
//          the group: music, effect, mute or key, where a zero value pauses
//          first, as the mute switch's does; the value byte follows;
//   E0-EF  time runs on to what is due next: the pause before a zero value
//          ends, or else the reply timer ticks, if it runs;
//   F0-F3  the keep-alive timer ticks, if it runs;
//   F4-F7  the watchdog runs out, if it is armed;
//   F8-FB  the last chunk arrives again, the next byte plus one times;
//   FC-FF  the poll runs until nothing waits.
// A message box, when it opens, takes the next byte: that many instructions
// run while it is open. Past its end the script reads zeros.
#include "link/Protocol.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ReceivedBytesModel {

struct CommandSpec {
    bool quiet = false;
    bool logShown = false;
    short mode = Protocol::AcknowledgeReply;
    unsigned char replyLen = 0;
    int operation = 0;
    int group = 0;
    unsigned char value = 0;
    bool pauseIfZero = false;
};

enum class Op { Arrive, ArriveAgain, Poll, PollAll, Command, TimePasses, KeepAlive, Watchdog };

struct Instruction {
    Op op;
    QByteArray bytes = {};  // that arrive
    int count = 0;          // times a chunk arrives again, or the poll runs
    CommandSpec command = {};
};

class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }

    Instruction Next()
    {
        const uint8_t op = Byte();
        if (op < 0x80)
            return {Op::Arrive, Take(op + 1u)};
        if (op < 0xC0)
            return {Op::Poll, {}, (op & 0x3F) + 1};
        if (op < 0xE0)
            return {Op::Command, {}, 0, CommandOf(op)};
        if (op < 0xF0)
            return {Op::TimePasses};
        if (op < 0xF4)
            return {Op::KeepAlive};
        if (op < 0xF8)
            return {Op::Watchdog};
        if (op < 0xFC)
            return {Op::ArriveAgain, {}, Byte() + 1};
        return {Op::PollAll};
    }

private:
    QByteArray Take(size_t n)
    {
        n = std::min(n, size_ - next_);
        const QByteArray bytes(reinterpret_cast<const char*>(data_ + next_), qsizetype(n));
        next_ += n;
        return bytes;
    }

    CommandSpec CommandOf(uint8_t op)
    {
        using namespace Protocol;
        static constexpr int Groups[] = {Group::Music, Group::Effect, Group::Mute, Group::Key};
        CommandSpec c;
        c.quiet = op & 1;
        c.logShown = op & 2;
        const bool data = op & 4;
        c.group = Groups[(op >> 3) & 3];
        c.pauseIfZero = c.group == Group::Mute;
        c.replyLen = data ? Byte() : 0;
        c.value = Byte();
        c.mode = data ? DataReply : AcknowledgeReply;
        c.operation = data ? Operation::Read : Operation::LiveWrite;
        return c;
    }

    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

}  // namespace ReceivedBytesModel
