#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

// Sets attributes such as immutable or append-only on a file or folder for
// as long as the object lives, as chattr does, and takes them off again so
// that the temporary folder can be removed. Setting them needs root and a
// file system that has them; why it could not is in reason().
class FileAttribute {
public:
    FileAttribute(const QString& path, int flags)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC))
    {
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &saved_) != 0) {
            reason_ = Why("cannot read the attributes of", path);
            return;
        }
        int changed = saved_ | flags;
        set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &changed) == 0;
        if (!set_)
            reason_ = Why("cannot set attributes on", path);
    }
    ~FileAttribute()
    {
        if (set_)
            ::ioctl(fd_, FS_IOC_SETFLAGS, &saved_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileAttribute(const FileAttribute&) = delete;
    FileAttribute& operator=(const FileAttribute&) = delete;

    bool set() const { return set_; }
    const std::string& reason() const { return reason_; }

private:
    static std::string Why(const char* what, const QString& path)
    {
        return std::string(what) + ' ' + path.toStdString() + ": " + std::strerror(errno);
    }

    int fd_;
    int saved_ = 0;
    bool set_ = false;
    std::string reason_;
};
