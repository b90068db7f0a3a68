#pragma once

#include <QString>

// The one serial port of the program: opened by port number, set up for the
// processor's line, asked how many received bytes wait, and closed. It knows
// nothing of the protocol.
namespace RS232Port {

// The open port, or SerialDevice::InvalidHandle when none is open.
extern int hComPort;
// Received bytes to fetch on the next read: the waiting count, at most 100.
extern int RxCount;

// Opens the port with the given decimal number (COM1 is "1"); True on success.
bool OpenComPort(const QString& portNumber);
// Sets the line to `baudRate` with `byteSize` data bits, no parity, one stop
// bit, then discards both queues. False when the line state cannot be read
// or written; the port then stays open for the caller to close.
bool SetupComPort(int baudRate, int byteSize);
// Refreshes RxCount from the receive queue.
void GetRxCount();
// Closes the port; harmless when none is open.
void CloseComPort();

// Reads up to `count` waiting bytes into `buffer` without blocking; returns
// how many were read. A closed port yields nothing.
int ReadComPort(unsigned char* buffer, int count);
// Writes `count` bytes; they have left the program when this returns, or the
// write time-out (50 ms a byte plus 250 ms) has passed. Failures go unnoticed
// here: a lost frame shows up as a missing reply.
void WriteComPort(const unsigned char* data, int count);

// What the waiting count, the reads and the writes reach: the serial device
// of the open port, unless a line of its own has been put in its place, as
// fuzz targets do to feed the receive poll and watch the frames without a
// device. Opening, setting up and closing stay with the device.
class Line {
public:
    virtual ~Line() = default;
    virtual int QueuedBytes() = 0;
    virtual int Read(unsigned char* buffer, int count) = 0;
    virtual void Write(const unsigned char* data, int count) = 0;
};
// Puts `line` in place of the device (nullptr puts the device back); returns
// the line it replaces, nullptr for the device.
Line* SetLine(Line* line);

}  // namespace RS232Port
