#include "platform/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinkHops = 40;  // as many as the kernel follows
// Temporary copies are named ".<file>.saving-XXXXXX": distinct enough that
// clearing them can never take a file of the operator's.
const char CopyMark[] = ".saving-";
constexpr qsizetype TempSuffixLength = 6;
const char TempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

// The name of a copy of `name` up to its random part. A long name is cut,
// on a character boundary, so that the copy's name fits a folder entry.
QByteArray CopyPrefix(const QByteArray& name)
{
    constexpr qsizetype room = NAME_MAX - 1 - qsizetype(sizeof CopyMark - 1) - TempSuffixLength;
    qsizetype cut = std::min(name.size(), room);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return '.' + name.left(cut) + CopyMark;
}

bool IsCopyNameOf(const QByteArray& entry, const QByteArray& prefix)
{
    if (entry.size() != prefix.size() + TempSuffixLength || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i)
        if (!std::strchr(TempAlphabet, entry[i]))
            return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `entry` of `folder` still names the file open as `fd`.
bool StillNamed(int folder, const char* entry, int fd)
{
    struct stat named {}, open {};
    return ::fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           SameFile(named, open);
}

// A save killed between naming its copy and renaming it leaves the copy
// behind; the next save of the same file clears such copies of ours. A
// running save holds a lock on its copy until the rename, so a copy that
// can be locked has no save left to finish it.
void ClearLeftovers(int folder, const QByteArray& name)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const QByteArray prefix = CopyPrefix(name);
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsCopyNameOf(entry->d_name, prefix))
            continue;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int copy = ::openat(folder, entry->d_name, O_RDONLY | flags);
        if (copy < 0)
            copy = ::openat(folder, entry->d_name, O_WRONLY | flags);  // a copy of a write-only file
        if (copy < 0)
            continue;
        if (::flock(copy, LOCK_EX | LOCK_NB) == 0 && StillNamed(folder, entry->d_name, copy))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(copy);
    }
    ::closedir(entries);
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of `bytes`; a short write (disk full, size limit) is an error,
// never a silently shorter file.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The new file takes the old one's owner and group where the account may
// give them (the group alone when only that is allowed), then its permission
// bits; a new file gets the usual ones.
bool Fill(int fd, const QByteArray& bytes, const struct stat* old)
{
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    const mode_t mode = old ? (old->st_mode & 07777) : NewFileMode();
    return ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

QByteArray RandomCopyName(const QByteArray& name)
{
    QByteArray suffix(TempSuffixLength, '\0');
    for (char& c : suffix)
        c = TempAlphabet[QRandomGenerator::global()->bounded(int(sizeof TempAlphabet - 1))];
    return CopyPrefix(name) + suffix;
}

// Gives the unnamed file `fd` a name of our own in `folder`. False with
// errno when the system cannot link such a file.
bool LinkUnnamed(int fd, int folder, const QByteArray& name, QByteArray* copyName)
{
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *copyName = RandomCopyName(name);
        if (::linkat(fd, "", folder, copyName->constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        // Without the right to link by descriptor, through /proc.
        if (::linkat(AT_FDCWD, procPath.constData(), folder, copyName->constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// A named copy, made as mkostemp does but in `folder`, and locked. The lock
// comes just after the name, so a clearing save may take the copy in between;
// then another is made. The descriptor, or -1 with errno.
int CreateNamedCopy(int folder, const QByteArray& name, QByteArray* copyName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *copyName = RandomCopyName(name);
        const int fd = ::openat(folder, copyName->constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (::flock(fd, LOCK_EX) == 0 && StillNamed(folder, copyName->constData(), fd))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The written copy, under a name beside the target, locked for as long as
// `*copy` stays open. The copy is written unnamed where the file system
// allows, so that a save killed while writing leaves nothing; elsewhere it
// is named from the start. 0 or the errno.
int WriteCopy(int folder, const QByteArray& name, const QByteArray& bytes, const struct stat* old, int* copy,
              QByteArray* copyName)
{
    const int unnamed = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        if (::flock(unnamed, LOCK_EX) != 0 || !Fill(unnamed, bytes, old)) {
            const int failure = errno;
            ::close(unnamed);
            return failure;
        }
        if (LinkUnnamed(unnamed, folder, name, copyName)) {
            *copy = unnamed;
            return 0;
        }
        ::close(unnamed);
    }

    const int fd = CreateNamedCopy(folder, name, copyName);
    if (fd < 0)
        return errno;
    if (!Fill(fd, bytes, old)) {
        const int failure = errno;
        ::unlinkat(folder, copyName->constData(), 0);
        ::close(fd);
        return failure;
    }
    *copy = fd;
    return 0;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, FileFailure* error)
{
    QByteArray target;
    if (const int failure = ResolveLinks(QFile::encodeName(path), &target))
        return Fail(error, failure);

    // Everything below works relative to the folder: a copy's path is longer
    // than the file's, and must not be what keeps a file that loads from
    // being saved.
    const Descriptor folder{::open(DirOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0)
        return Fail(error, errno);
    const QByteArray name = NameOf(target);
    struct stat old {};
    const bool exists = ::fstatat(folder.fd, name.constData(), &old, 0) == 0;
    if (exists) {
        if (const FileFailure refused = FileFailure::OfType(old.st_mode))
            return Fail(error, refused);
        if (const int failure = MayReplace(folder.fd, name, old))
            return Fail(error, failure);
    }

    ClearLeftovers(folder.fd, name);
    Descriptor copy;
    QByteArray copyName;
    if (const int failure = WriteCopy(folder.fd, name, bytes, exists ? &old : nullptr, &copy.fd, &copyName))
        return Fail(error, failure);
    if (::renameat(folder.fd, copyName.constData(), folder.fd, name.constData()) != 0) {
        const int failure = errno;
        ::unlinkat(folder.fd, copyName.constData(), 0);
        return Fail(error, failure);
    }

    // Make the rename itself durable.
    const Descriptor listing{::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (listing.fd >= 0)
        ::fsync(listing.fd);
    return true;
}
