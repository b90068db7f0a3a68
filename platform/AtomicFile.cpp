#include "platform/AtomicFile.h"

#include "platform/SaveCopy.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinkHops = 40;  // as many as the kernel follows

bool Fail(FileFailure* failure, FileFailure reason)
{
    if (failure)
        *failure = reason;
    return false;
}

bool Fail(FileFailure* failure, int number)
{
    return Fail(failure, FileFailure::FromErrno(number));
}

QByteArray DirOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a chain of links ends at, which need not exist yet; replacing a
// link itself would leave the real file unchanged. 0 or the errno.
int ResolveLinks(const QByteArray& path, QByteArray* target)
{
    QByteArray current = path;
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return 0;
        }
        if (hop == MaxLinkHops)
            return ELOOP;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.constData(), link.data(), link.size());
        if (length < 0)
            return errno;
        link.truncate(length);
        // A relative link counts from its own folder. The path is not tidied
        // up: ".." after a linked folder is for the kernel to resolve.
        current = link.startsWith('/') ? link : DirOf(current) + '/' + link;
    }
}

// Whether the existing file may be replaced. A rename would ignore the
// file's own permissions, so they are asked here. Root passes every such
// check, so for root a file with no write bit at all is the read-only one.
int MayReplace(int folder, const QByteArray& name, const struct stat& st)
{
    if (::geteuid() == 0)
        return (st.st_mode & 0222) ? 0 : EACCES;
    return ::faccessat(folder, name.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether the file system marks `entry` immutable or append-only. Either
// makes the rename fail with EPERM, for root too: over such a file, or out of
// such a folder. A file system that cannot tell has no such attribute.
bool Unchangeable(int folder, const char* entry)
{
    constexpr auto marks = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    struct statx sx {};
    if (::statx(folder, entry, AT_SYMLINK_NOFOLLOW, 0, &sx) == 0 && (sx.stx_attributes_mask & marks) == marks)
        return (sx.stx_attributes & marks) != 0;
    // Only the older way tells on some file systems.
    const Descriptor file{::openat(folder, entry, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
    int flags = 0;
    return file.fd >= 0 && ::ioctl(file.fd, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// The file a save replaces or creates, relative to its folder: a copy's path
// is longer than the file's, and must not be what keeps a file that loads
// from being saved.
struct Target {
    Descriptor folder;
    QByteArray name;
    bool exists = false;
    struct stat old {};
};

// Everything a save judges before it writes. The dialog's question and the
// save itself both ask here, so that they never disagree.
FileFailure Judge(const QString& path, Target* target)
{
    QByteArray resolved;
    if (const int failure = ResolveLinks(QFile::encodeName(path), &resolved))
        return FileFailure::FromErrno(failure);
    target->name = NameOf(resolved);
    if (target->name.isEmpty())
        return FileFailure::FromErrno(EISDIR);
    target->folder.fd = ::open(DirOf(resolved).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int folder = target->folder.fd;
    if (folder < 0)
        return FileFailure::FromErrno(errno);
    const char* name = target->name.constData();
    target->exists = ::fstatat(folder, name, &target->old, 0) == 0;
    if (!target->exists && errno != ENOENT)
        return FileFailure::FromErrno(errno);
    if (target->exists) {
        if (const FileFailure refused = FileFailure::OfType(target->old.st_mode))
            return refused;
        if (const int failure = MayReplace(folder, target->name, target->old))
            return FileFailure::FromErrno(failure);
    }

    // The copy is made in the folder and renamed there. Root passes the
    // permission check, but a read-only mount still fails it with EROFS.
    if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return FileFailure::FromErrno(errno);
    if (Unchangeable(folder, ".") || (target->exists && Unchangeable(folder, name)))
        return FileFailure::FromErrno(EPERM);
    // In a folder with the sticky bit only the file's or the folder's owner
    // may replace a file.
    struct stat listing {};
    const uid_t self = ::geteuid();
    if (target->exists && self != 0 && ::fstat(folder, &listing) == 0 && (listing.st_mode & S_ISVTX) &&
        target->old.st_uid != self && listing.st_uid != self)
        return FileFailure::FromErrno(EPERM);
    return {};
}

}  // namespace

FileFailure ReplaceRefusal(const QString& path)
{
    Target target;
    return Judge(path, &target);
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, FileFailure* error)
{
    Target target;
    if (const FileFailure refused = Judge(path, &target))
        return Fail(error, refused);
    const int folder = target.folder.fd;
    const QByteArray& name = target.name;

    SaveCopy::ClearLeftovers(folder, name);
    Descriptor copy;
    QByteArray copyName;
    const struct stat* old = target.exists ? &target.old : nullptr;
    if (const int failure = SaveCopy::Write(folder, name, bytes, old, &copy.fd, &copyName))
        return Fail(error, failure);
    if (::renameat(folder, copyName.constData(), folder, name.constData()) != 0) {
        const int failure = errno;
        ::unlinkat(folder, copyName.constData(), 0);
        return Fail(error, failure);
    }

    // Make the rename itself durable.
    const Descriptor listing{::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (listing.fd >= 0)
        ::fsync(listing.fd);
    return true;
}
