#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe for tests that must not hang when the code under test blocks
// on it: after a grace period a watchdog opens and closes the pipe's other
// end, over and over, which lets a blocked open() or read() return. Whether
// the watchdog had to step in says whether the code blocked.
class UnblockedFifo {
public:
    explicit UnblockedFifo(const QString& path, std::chrono::milliseconds grace = std::chrono::seconds(3))
        : path_(QFile::encodeName(path))
    {
        created_ = ::mkfifo(path_.constData(), 0644) == 0;
        watchdog_ = std::thread([this, grace] {
            std::unique_lock<std::mutex> lock(mutex_);
            while (!stop_.wait_for(lock, grace, [this] { return stopping_; })) {
                blocked_ = true;
                const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~UnblockedFifo()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        watchdog_.join();
    }
    UnblockedFifo(const UnblockedFifo&) = delete;
    UnblockedFifo& operator=(const UnblockedFifo&) = delete;

    bool created() const { return created_; }
    // True once something held on the pipe past the grace period.
    bool blocked() const { return blocked_; }
    // Still a pipe: nothing replaced it.
    bool stillAFifo() const
    {
        struct stat st {};
        return ::lstat(path_.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    QByteArray path_;
    bool created_ = false;
    std::atomic<bool> blocked_{false};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread watchdog_;
};
