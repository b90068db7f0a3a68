/*
 * Keeps one serial handle in hComPort. Opening, setup and closing act on the device directly. The
 * queued count, reads and writes go through `line`, which is a DeviceLine over that handle unless
 * SetLine has replaced it. GetRxCount stores the capped count for the caller's next read.
 */
#include "link/RS232Port.h"

#include "platform/ComPortTable.h"
#include "platform/SerialDevice.h"

namespace RS232Port {

int hComPort = SerialDevice::InvalidHandle;
int RxCount = 0;

namespace {
constexpr int MaxRxCount = 100;
constexpr int WriteTimeoutPerByteMs = 50;
constexpr int WriteTimeoutConstantMs = 250;

class DeviceLine : public Line {
public:
    int QueuedBytes() override { return SerialDevice::QueuedBytes(hComPort); }
    int Read(unsigned char* buffer, int count) override { return SerialDevice::Read(hComPort, buffer, count); }
    void Write(const unsigned char* data, int count) override
    {
        // The time-out grows with the length: a six-byte frame gets 50 × 6 + 250 = 550 ms.
        SerialDevice::Write(hComPort, data, count, WriteTimeoutPerByteMs * count + WriteTimeoutConstantMs);
    }
};
DeviceLine device;
Line* line = &device;
}  // namespace

bool OpenComPort(const QString& portNumber)
{
    bool ok = false;
    const int number = portNumber.toInt(&ok);
    // A number that does not parse opens nothing and leaves the handle invalid.
    hComPort = ok ? SerialDevice::Open(ComPortPath(number)) : SerialDevice::InvalidHandle;
    return hComPort != SerialDevice::InvalidHandle;
}

bool SetupComPort(int baudRate, int byteSize)
{
    // Queue sizes and the event mask have no counterpart on a terminal device;
    // reads that return at once come with the line settings.
    if (!SerialDevice::Configure(hComPort, baudRate, byteSize))
        return false;
    SerialDevice::Purge(hComPort);
    return true;
}

void GetRxCount()
{
    const int waiting = line->QueuedBytes();
    // With 250 bytes waiting, RxCount is 100; the rest waits for later polls.
    RxCount = waiting >= MaxRxCount ? MaxRxCount : waiting;
}

void CloseComPort()
{
    SerialDevice::Close(hComPort);
    hComPort = SerialDevice::InvalidHandle;
}

int ReadComPort(unsigned char* buffer, int count)
{
    return line->Read(buffer, count);
}

void WriteComPort(const unsigned char* data, int count)
{
    line->Write(data, count);
}

Line* SetLine(Line* replacement)
{
    // The built-in device is never handed out; nullptr stands for it.
    Line* previous = line == &device ? nullptr : line;
    line = replacement ? replacement : &device;
    return previous;
}

}  // namespace RS232Port
