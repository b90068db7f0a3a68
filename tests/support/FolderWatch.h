#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

// What happened to a file or in a folder, as the kernel saw it: which names
// were created, and whether anything opened the file. Nothing the code under
// test does can hide from it, and it changes nothing it watches.
class FolderWatch {
public:
    struct Event {
        uint32_t mask;
        QByteArray name;  // the entry of a watched folder, empty for the file itself
    };

    FolderWatch(const QString& path, uint32_t mask) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), mask) >= 0;
    }
    ~FolderWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return watching_; }

    // Every event since the last call.
    QVector<Event> Take()
    {
        QVector<Event> events;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return events;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                events.append({event->mask, event->len ? QByteArray(event->name) : QByteArray()});
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    bool watching_ = false;
};
