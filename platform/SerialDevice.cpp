#include "platform/SerialDevice.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace SerialDevice {

namespace {

speed_t SpeedCode(int baudRate)
{
    switch (baudRate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

tcflag_t SizeFlag(int byteSize)
{
    switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return 0;
    }
}

}  // namespace

int Open(const QString& path)
{
    if (path.isEmpty())
        return InvalidHandle;
    const QByteArray name = path.toLocal8Bit();
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return InvalidHandle;
    // TIOCEXCL keeps other users out but does not bind root, so a lock that
    // every well-behaved serial program honours backs it up.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return InvalidHandle;
    }
    ::ioctl(fd, TIOCEXCL);  // fails harmlessly on a device that is no terminal
    return fd;
}

bool Configure(int fd, int baudRate, int byteSize)
{
    termios t{};
    if (fd < 0 || ::tcgetattr(fd, &t) != 0)
        return false;
    const speed_t speed = SpeedCode(baudRate);
    const tcflag_t size = SizeFlag(byteSize);
    if (speed == B0 || size == 0)
        return false;

    // The processor's data bytes cover the whole byte range, so nothing on
    // the way may be echoed, translated or taken as a control character
    // (0x11 and 0x13 are ordinary values, not XON and XOFF).
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= size | CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

void Purge(int fd)
{
    if (fd >= 0)
        ::tcflush(fd, TCIOFLUSH);
}

int QueuedBytes(int fd)
{
    int count = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return count;
}

int Read(int fd, unsigned char* buffer, int count)
{
    if (fd < 0 || count <= 0)
        return 0;
    ssize_t n;
    do {
        n = ::read(fd, buffer, static_cast<size_t>(count));
    } while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<int>(n) : 0;
}

int Write(int fd, const unsigned char* data, int count, int timeoutMs)
{
    if (fd < 0 || count <= 0)
        return 0;
    QElapsedTimer clock;
    clock.start();
    int written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd, data + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            break;  // a device that went away takes no more
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            break;
    }
    return written;
}

void Close(int fd)
{
    if (fd < 0)
        return;
    // Another holder of a pseudo-terminal keeps the exclusive mark alive past
    // our close, which would keep us out at the next open.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

}  // namespace SerialDevice
