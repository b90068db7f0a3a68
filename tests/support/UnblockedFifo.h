#pragma once

#include "support/FolderWatch.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <memory>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe for tests that must not hang when the code under test blocks
// on it. Run() calls the code under test; should the call not have returned
// within a limit long enough for the slowest build, a watchdog opens and
// closes the pipe's other end, over and over, until it does. Whether the
// watchdog had to step in says whether the call blocked; whether anything
// opened the pipe is seen by the kernel's file events.
class UnblockedFifo {
public:
    explicit UnblockedFifo(const QString& path, std::chrono::milliseconds limit = std::chrono::seconds(60))
        : path_(QFile::encodeName(path))
    {
        created_ = ::mkfifo(path_.constData(), 0644) == 0;
        opens_ = std::make_unique<FolderWatch>(path, IN_OPEN);
        watchdog_ = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                changed_.wait(lock, [this] { return running_ || stopping_; });
                if (stopping_)
                    return;
                if (changed_.wait_for(lock, limit, [this] { return !running_ || stopping_; }))
                    continue;
                blocked_ = true;
                while (running_ && !stopping_) {
                    const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                    changed_.wait_for(lock, std::chrono::milliseconds(10));
                }
            }
        });
    }
    ~UnblockedFifo()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        watchdog_.join();
    }
    UnblockedFifo(const UnblockedFifo&) = delete;
    UnblockedFifo& operator=(const UnblockedFifo&) = delete;

    // Calls `call` on this thread, rescuing it should it block on the pipe.
    template <class Call>
    void Run(Call&& call)
    {
        SetRunning(true);
        struct Finish {
            UnblockedFifo* fifo;
            ~Finish() { fifo->SetRunning(false); }
        } finish{this};
        call();
    }

    bool created() const { return created_ && opens_->watching(); }
    // True once a call under test had not returned within the limit.
    bool blocked() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return blocked_;
    }
    // True once anything opened the pipe.
    bool opened()
    {
        for (const FolderWatch::Event& event : opens_->Take())
            if (event.mask & IN_OPEN)
                opened_ = true;
        return opened_;
    }
    // Still a pipe: nothing replaced it.
    bool stillAFifo() const
    {
        struct stat st {};
        return ::lstat(path_.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    void SetRunning(bool running)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_ = running;
        }
        changed_.notify_all();
    }

    QByteArray path_;
    bool created_ = false;
    std::unique_ptr<FolderWatch> opens_;
    bool opened_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool running_ = false;
    bool blocked_ = false;
    bool stopping_ = false;
    std::thread watchdog_;
};
