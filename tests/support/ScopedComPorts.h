#pragma once

#include "platform/ComPortTable.h"

#include <QMap>
#include <QString>

// Points port numbers at chosen devices (pseudo-terminals of the emulator,
// /dev/null) for the life of the object; every other number names no device.
class ScopedComPorts {
public:
    explicit ScopedComPorts(QMap<int, QString> table)
        : previous_(SetComPortPathResolver([table](int number) { return table.value(number); }))
    {
    }
    ~ScopedComPorts() { SetComPortPathResolver(previous_); }
    ScopedComPorts(const ScopedComPorts&) = delete;
    ScopedComPorts& operator=(const ScopedComPorts&) = delete;

private:
    ComPortPathResolver previous_;
};
