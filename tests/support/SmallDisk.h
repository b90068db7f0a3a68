#pragma once

#include "support/MountNamespace.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

// Puts a file system of a few kilobytes over a folder for as long as the
// object lives, so that a write past its room fails with ENOSPC, for root
// too. The folder's own files are hidden meanwhile. Mounted in a mount
// namespace of the test program's own; it needs root, and why it could not
// is in reason().
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes) : folder_(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        if ((errno = EnterOwnMountNamespace()) != 0)
            reason_ = Why("cannot have a mount namespace of its own for");
        else if (::mount("qvn-small", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
            reason_ = Why("cannot mount a small file system over");
        else
            mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool set() const { return mounted_; }
    const std::string& reason() const { return reason_; }

private:
    std::string Why(const char* what) const
    {
        return std::string(what) + ' ' + folder_.toStdString() + ": " + std::strerror(errno);
    }

    QByteArray folder_;
    bool mounted_ = false;
    std::string reason_;
};
