#include "platform/SaveCopy.h"

#include "platform/ServiceSlot.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace SaveCopy {

int Calls::OpenUnnamed(int folder, int flags, mode_t mode)
{
    return ::openat(folder, ".", O_TMPFILE | flags, mode);
}

int Calls::Lock(int fd, int operation)
{
    return ::flock(fd, operation);
}

namespace {

ServiceSlot<Calls, Calls>& slot()
{
    static ServiceSlot<Calls, Calls> calls;
    return calls;
}

Calls& System()
{
    return slot().Get();
}

// Temporary copies are named ".<file>.saving-XXXXXX": distinct enough that
// clearing them can never take a file of the operator's.
const char CopyMark[] = ".saving-";
constexpr qsizetype TempSuffixLength = 6;
const char TempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

// How long a copy may go unchanged while a save is still writing it, where
// the file system has no locks to tell.
constexpr time_t UnlockedCopyGrace = 60;

enum class Locked { Yes, NotSupported, Failed };

// Locks a copy without waiting: the only other holder of a fresh copy is a
// clearing save that is about to remove it. NotSupported where the file
// system has no locks, as some network and FUSE ones do; Failed with errno.
Locked TryLock(int fd)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (System().Lock(fd, LOCK_EX | LOCK_NB) == 0)
            return Locked::Yes;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return Locked::NotSupported;
        if (errno != EINTR)
            return Locked::Failed;
    }
    return Locked::Failed;
}

// Whether the copy open as `fd` is a leftover no save is writing.
bool Abandoned(int fd)
{
    switch (TryLock(fd)) {
    case Locked::Yes:
        return true;
    case Locked::NotSupported: {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && ::time(nullptr) - st.st_mtime > UnlockedCopyGrace;
    }
    case Locked::Failed:
        break;
    }
    return false;
}

}  // namespace

// A save killed between naming its copy and renaming it leaves the copy
// behind; the next save of the same file clears such copies of ours. A
// running save holds a lock on its copy until the rename, so a copy that
// can be locked has no save left to finish it. Without locks, a copy
// unchanged for over a minute is taken for one.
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
        if (Abandoned(copy) && StillNamed(folder, entry->d_name, copy))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(copy);
    }
    ::closedir(entries);
}

namespace {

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

// A named copy, made as mkostemp does but in `folder`, and locked where the
// file system has locks. The lock comes just after the name, so a clearing
// save may take the copy in between; then another is made. A copy that
// cannot be locked goes at once. The descriptor, or -1 with errno.
int CreateNamedCopy(int folder, const QByteArray& name, QByteArray* copyName)
{
    int lastFailure = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *copyName = RandomCopyName(name);
        const char* entry = copyName->constData();
        const int fd = ::openat(folder, entry, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        const Locked locked = TryLock(fd);
        const int failure = errno;
        const bool named = StillNamed(folder, entry, fd);
        if (named && locked != Locked::Failed)
            return fd;
        if (named)
            ::unlinkat(folder, entry, 0);
        ::close(fd);
        if (locked == Locked::Failed) {
            if (failure != EWOULDBLOCK) {
                errno = failure;
                return -1;
            }
            // Held by someone else: a clearing save is taking it. Another, then.
            lastFailure = failure;
        }
    }
    errno = lastFailure;
    return -1;
}

}  // namespace

// The copy is written unnamed where the file system allows, so that a save
// killed while writing leaves nothing; elsewhere it is named from the start.
int Write(int folder, const QByteArray& name, const QByteArray& bytes, const struct stat* old, int* copy,
          QByteArray* copyName)
{
    const int unnamed = System().OpenUnnamed(folder, O_WRONLY | O_CLOEXEC, 0600);
    // Where even an unnamed file cannot be locked, a named copy may still be.
    if (unnamed >= 0 && TryLock(unnamed) != Locked::Failed) {
        if (!Fill(unnamed, bytes, old)) {
            const int failure = errno;
            ::close(unnamed);
            return failure;
        }
        if (LinkUnnamed(unnamed, folder, name, copyName)) {
            *copy = unnamed;
            return 0;
        }
    }
    if (unnamed >= 0)
        ::close(unnamed);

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

ScopedCalls::ScopedCalls(Calls* calls) : previous_(slot().Install(calls)) {}

ScopedCalls::~ScopedCalls()
{
    slot().Install(previous_);
}

}  // namespace SaveCopy
