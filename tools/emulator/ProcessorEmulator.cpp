// The stand-in processor's line: the pseudo-terminal, the serving thread that
// reads frames and writes answers when they are due, and the record of what
// came in.
#include "tools/emulator/ProcessorEmulator.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

ProcessorEmulator::ProcessorEmulator()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return;
    char name[128];
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        CloseDevice();
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0) {
        CloseDevice();
        return;
    }
    // A real serial line carries bytes untouched; start the terminal that way.
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(slave_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        CloseDevice();
        return;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { Serve(); });
}

ProcessorEmulator::~ProcessorEmulator()
{
    HangUp();
    if (slave_ >= 0)
        ::close(slave_);
    if (wakeRead_ >= 0)
        ::close(wakeRead_);
    if (wakeWrite_ >= 0)
        ::close(wakeWrite_);
}

bool ProcessorEmulator::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return master_ >= 0;
}

QString ProcessorEmulator::SlavePath() const
{
    return slavePath_;
}

QList<QByteArray> ProcessorEmulator::Frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

int ProcessorEmulator::FrameCount() const
{
    std::lock_guard lock(mutex_);
    return int(frames_.size());
}

QByteArray ProcessorEmulator::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

int ProcessorEmulator::SyncCount() const
{
    std::lock_guard lock(mutex_);
    return syncCount_;
}

void ProcessorEmulator::ClearRecord()
{
    std::lock_guard lock(mutex_);
    frames_.clear();
    received_.clear();
    syncCount_ = 0;
}

bool ProcessorEmulator::WaitForFrames(int count, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return framesChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return frames_.size() >= count; });
}

void ProcessorEmulator::SetFrameObserver(std::function<void(const QByteArray&)> observer)
{
    std::lock_guard lock(mutex_);
    frameObserver_ = std::move(observer);
}

void ProcessorEmulator::SendBytes(const QByteArray& bytes)
{
    {
        std::lock_guard lock(mutex_);
        Schedule(0, bytes);
    }
    Wake();
}

void ProcessorEmulator::HangUp()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    if (thread_.joinable())
        thread_.join();
    CloseDevice();
}

void ProcessorEmulator::CloseDevice()
{
    std::lock_guard lock(mutex_);
    // Closing the master hangs up every open slave: the panel's reads and
    // writes fail from here on, as with an unplugged cable. Our own slave
    // stays open until the emulator ends: it keeps the terminal's number from
    // being given to another program's terminal, which a port table still
    // naming this path would otherwise reach.
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

void ProcessorEmulator::Wake()
{
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
    }
}

void ProcessorEmulator::Schedule(int delayMs, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    Outgoing item{Clock::now() + std::chrono::milliseconds(delayMs), bytes};
    // Keep the queue in order of time; equal times keep their order.
    const auto at = std::upper_bound(outgoing_.begin(), outgoing_.end(), item.due,
                                     [](Clock::time_point due, const Outgoing& o) { return due < o.due; });
    outgoing_.insert(at, std::move(item));
}

void ProcessorEmulator::Serve()
{
    unsigned char buffer[512];
    QByteArray unsent;
    for (;;) {
        int timeoutMs = -1;
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
            const auto now = Clock::now();
            while (!outgoing_.empty() && outgoing_.front().due <= now) {
                unsent += outgoing_.front().bytes;
                outgoing_.erase(outgoing_.begin());
            }
            if (!outgoing_.empty()) {
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(outgoing_.front().due - now);
                timeoutMs = int(std::max<long long>(wait.count(), 0));
            }
        }
        if (!unsent.isEmpty()) {
            const ssize_t n = ::write(master_, unsent.constData(), size_t(unsent.size()));
            if (n > 0)
                unsent.remove(0, qsizetype(n));
        }

        pollfd fds[2] = {{master_, short(POLLIN | (unsent.isEmpty() ? 0 : POLLOUT)), 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, timeoutMs) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                ::usleep(10000);  // no reader on the far side just now; do not spin
                continue;
            }
            std::function<void(const QByteArray&)> observer;
            QList<QByteArray> fresh;
            {
                std::lock_guard lock(mutex_);
                const qsizetype before = frames_.size();
                for (ssize_t i = 0; i < n; ++i)
                    HandleByte(buffer[i]);
                observer = frameObserver_;
                if (observer)
                    fresh = frames_.mid(before);
            }
            for (const QByteArray& frame : fresh)
                observer(frame);
        }
    }
}
