#pragma once

#include <QString>

// A serial line on a POSIX terminal device, used the way the processor link
// needs it: one owner at a time, raw bytes, and no call that can block the
// user-interface thread for longer than a bounded write.
namespace SerialDevice {

constexpr int InvalidHandle = -1;

// Opens `path` for reading and writing without making it the controlling
// terminal. The open is exclusive: while one handle holds the device, a
// second open fails. Returns InvalidHandle on failure.
int Open(const QString& path);

// Sets `baudRate` with `byteSize` data bits, no parity and one stop bit, and
// a binary byte path: no echo, no line editing, no translation, no software
// flow control; reads return at once with what has arrived. Hardware flow
// control stays as the driver has it. False when the line state cannot be
// read or written (for example when `fd` is not a terminal).
bool Configure(int fd, int baudRate, int byteSize);

// Discards what is queued in both directions.
void Purge(int fd);

// Number of received bytes waiting; 0 when it cannot be read.
int QueuedBytes(int fd);

// Reads up to `count` waiting bytes without ever blocking; returns how many
// were read (0 when none are waiting or the read fails).
int Read(int fd, unsigned char* buffer, int count);

// Hands `count` bytes to the driver, waiting for room at most `timeoutMs`
// in all; returns how many bytes were taken.
int Write(int fd, const unsigned char* data, int count, int timeoutMs);

// Releases the device; an InvalidHandle is ignored.
void Close(int fd);

}  // namespace SerialDevice
