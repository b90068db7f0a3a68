#pragma once

#include "support/MountNamespace.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

// Makes a folder read-only for as long as the object lives, as a read-only
// mount is: root too is refused there with EROFS. The folder is mounted over
// itself, read-only, in a mount namespace of the test program's own; it
// needs root, and why it could not is in reason().
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& folder) : folder_(QFile::encodeName(folder))
    {
        if ((errno = EnterOwnMountNamespace()) != 0) {
            reason_ = Why("cannot have a mount namespace of its own for");
            return;
        }
        if (::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) != 0) {
            reason_ = Why("cannot mount");
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, folder_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            reason_ = Why("cannot make read-only");
        else
            readOnly_ = true;
    }
    ~ReadOnlyMount()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool set() const { return readOnly_; }
    const std::string& reason() const { return reason_; }

private:
    std::string Why(const char* what) const
    {
        return std::string(what) + ' ' + folder_.toStdString() + ": " + std::strerror(errno);
    }

    QByteArray folder_;
    bool mounted_ = false;
    bool readOnly_ = false;
    std::string reason_;
};
