#pragma once

// The processor's side of the line as the received-bytes fuzz target plays
// it, and what the receive poll should make of the bytes, written from the
// protocol rather than from the link's code.
#include "link/CommLog.h"
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/SerialDevice.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace ReceivedBytesModel {

using namespace Protocol;

constexpr int PollLimit = 100;  // bytes one poll may take
constexpr int DataBufWrapAt = 5000;
constexpr int DataBufWrapTo = 1000;

using DataBuffer = std::array<unsigned char, 5001>;

// The processor's side of the line: what it has sent and the poll has not
// read yet, and what the link wrote to it. Only a write to an open port
// reaches it: one to a closed port is lost, as on the device.
class ScriptedLine : public RS232Port::Line {
public:
    std::deque<unsigned char> queue;
    std::vector<QByteArray> frames;  // every write that reached the processor
    QByteArray taken;  // by the reads of the running poll
    int largestAsk = 0;

    int QueuedBytes() override { return int(queue.size()); }
    int Read(unsigned char* buffer, int count) override
    {
        largestAsk = std::max(largestAsk, count);
        const int n = std::clamp(count, 0, int(queue.size()));
        for (int i = 0; i < n; ++i) {
            buffer[i] = queue.front();
            taken.append(char(queue.front()));
            queue.pop_front();
        }
        return n;
    }
    void Write(const unsigned char* data, int count) override
    {
        if (RS232Port::hComPort != SerialDevice::InvalidHandle)
            frames.emplace_back(reinterpret_cast<const char*>(data), count);
    }
};

// The reply record and the data buffer as the protocol has them.
struct Model {
    short replyMode = AcknowledgeReply;
    int replyLen = 0;
    int rxIndex = 0;
    bool waiting = false;
    bool replyOK = false;
    DataBuffer dataBuf{};

    void Arm(short mode, int len)
    {
        replyMode = mode;
        replyLen = len;
        rxIndex = 0;
        waiting = true;
        replyOK = false;
    }

    struct Sorted {
        int keyResets = 0;
        bool syncEcho = false;
        bool completed = false;
        QString log;
    };
    Sorted Sort(const QByteArray& bytes, bool logShown)
    {
        Sorted out;
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (logShown)
                out.log += QStringLiteral("\r\n接收: ") + CommLog::Hex(byte);
            if (byte == KeyReset) {
                ++out.keyResets;
            } else if (byte == SyncByte) {
                out.syncEcho = true;
            } else if (replyMode == AcknowledgeReply) {
                if (byte == Acknowledge)
                    Complete(out);
            } else {
                if (rxIndex >= DataBufWrapAt)
                    rxIndex = DataBufWrapTo;
                dataBuf[size_t(rxIndex)] = byte;
                ++rxIndex;
                if (rxIndex >= replyLen)
                    Complete(out);
            }
        }
        return out;
    }

private:
    void Complete(Sorted& out)
    {
        waiting = false;
        replyOK = true;
        out.completed = true;
    }
};

}  // namespace ReceivedBytesModel
