/*
 * Maps port numbers to device paths through a replaceable resolver, and falls back to the built-in
 * table when none is set.
 */
#include "platform/ComPortTable.h"

namespace {
ComPortPathResolver currentResolver;
}

QString DefaultComPortPath(int portNumber)
{
    static const char* const families[] = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
    if (portNumber < 1 || portNumber > 12)
        return QString();
    const int index = portNumber - 1;
    // Four ports per family. Port 6 gives index 5, family 5 / 4 = 1 and suffix 5 % 4 = 1, so the
    // path is /dev/ttyUSB1.
    return QString::fromLatin1(families[index / 4]) + QString::number(index % 4);
}

QString ComPortPath(int portNumber)
{
    return currentResolver ? currentResolver(portNumber) : DefaultComPortPath(portNumber);
}

ComPortPathResolver SetComPortPathResolver(ComPortPathResolver resolver)
{
    // With no resolver set, the default table is handed back as a function, so passing the result
    // back later restores it.
    ComPortPathResolver previous = currentResolver ? std::move(currentResolver) : ComPortPathResolver(DefaultComPortPath);
    currentResolver = std::move(resolver);
    return previous;
}
