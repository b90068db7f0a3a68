#pragma once

#include <QString>
#include <functional>

// Where the serial port numbers live on this machine: COM1 to COM4 are the
// on-board ports, COM5 to COM8 USB adapters, COM9 to COM12 USB modems.
// An empty path means the number names no device.
QString DefaultComPortPath(int portNumber);

// The path of a port number through the table in use.
QString ComPortPath(int portNumber);

// Replaces the table (tests point a number at a pseudo-terminal) and returns
// the previous one; an empty function restores the default table.
using ComPortPathResolver = std::function<QString(int)>;
ComPortPathResolver SetComPortPathResolver(ComPortPathResolver resolver);
