#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>

// A mount over a folder for as long as the object lives, made in a mount
// namespace of the test program's own, so that no other program sees it and
// it goes with the program however that ends. Needs root; why a mount could
// not be made is in reason().
class FolderMount {
public:
    FolderMount(const FolderMount&) = delete;
    FolderMount& operator=(const FolderMount&) = delete;

    // Every mount the object made succeeded; else reason() says why not.
    bool set() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }

protected:
    explicit FolderMount(const QString& folder) : folder_(QFile::encodeName(folder))
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            Fail("cannot have a mount namespace of its own for");
    }
    ~FolderMount()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }

    // ::mount onto the folder, once every mount before it succeeded; false,
    // with `what` and the errno kept as the reason, when it fails. A derived
    // class makes all its mounts in its constructor.
    bool Mount(const char* source, const char* type, unsigned long flags, const char* data, const char* what)
    {
        if (!reason_.empty())
            return false;
        if (::mount(source, folder_.constData(), type, flags, data) != 0) {
            Fail(what);
            return false;
        }
        mounted_ = true;
        return true;
    }

    const QByteArray& folder() const { return folder_; }

private:
    void Fail(const char* what) { reason_ = std::string(what) + ' ' + folder_.toStdString() + ": " + std::strerror(errno); }

    QByteArray folder_;
    bool mounted_ = false;
    std::string reason_;
};
