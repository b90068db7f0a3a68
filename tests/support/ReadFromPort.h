#pragma once

#include "platform/SerialDevice.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

// Collects the bytes arriving on the serial line `fd` until `count` came or
// `timeoutMs` passed.
inline QByteArray ReadFromPort(int fd, int count, int timeoutMs = 2000)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    unsigned char buffer[256];
    while (got.size() < count && clock.elapsed() < timeoutMs) {
        const int n = SerialDevice::Read(fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(reinterpret_cast<const char*>(buffer), n);
        else
            QThread::msleep(2);
    }
    return got;
}
