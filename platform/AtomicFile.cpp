#include "platform/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinkHops = 40;  // as many as the kernel follows
// Temporary copies are named ".<file>.saving-XXXXXX": distinct enough that
// clearing them can never take a file of the operator's.
constexpr int TempSuffixLength = 6;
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
int MayReplace(const QByteArray& target, const struct stat& st)
{
    if (::geteuid() == 0)
        return (st.st_mode & 0222) ? 0 : EACCES;
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The name of a copy of `name` up to its random part. A long name is cut so
// that the copy's name stays within what a folder entry may hold.
QByteArray TempPrefix(const QByteArray& name)
{
    return '.' + name.left(NAME_MAX - 32) + ".saving-";
}

bool IsTempNameOf(const QByteArray& entry, const QByteArray& prefix)
{
    if (entry.size() != prefix.size() + TempSuffixLength || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i)
        if (!std::strchr(TempAlphabet, entry[i]))
            return false;
    return true;
}

// A save killed between naming its copy and renaming it leaves the copy
// behind; the next save of the same file clears such copies of ours.
void ClearLeftovers(const QByteArray& dir, const QByteArray& name)
{
    DIR* folder = ::opendir(dir.constData());
    if (!folder)
        return;
    const QByteArray prefix = TempPrefix(name);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTempNameOf(entry->d_name, prefix))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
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

QByteArray RandomTempName(const QByteArray& dir, const QByteArray& name)
{
    QByteArray suffix(TempSuffixLength, '\0');
    for (char& c : suffix)
        c = TempAlphabet[QRandomGenerator::global()->bounded(int(sizeof TempAlphabet - 1))];
    return dir + '/' + TempPrefix(name) + suffix;
}

// Gives the unnamed file `fd` a name of our own. False with errno when the
// system cannot link such a file.
bool LinkUnnamed(int fd, const QByteArray& dir, const QByteArray& name, QByteArray* tempName)
{
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempName = RandomTempName(dir, name);
        if (::linkat(fd, "", AT_FDCWD, tempName->constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        // Without the right to link by descriptor, through /proc.
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, tempName->constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// The written copy, under a name beside the target. The copy is written
// unnamed where the file system allows, so that a save killed while writing
// leaves nothing; elsewhere it is named from the start. 0 or the errno.
int WriteCopy(const QByteArray& dir, const QByteArray& name, const QByteArray& bytes, const struct stat* old,
              QByteArray* tempName)
{
    const int unnamed = ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        if (!Fill(unnamed, bytes, old)) {
            const int failure = errno;
            ::close(unnamed);
            return failure;
        }
        const bool linked = LinkUnnamed(unnamed, dir, name, tempName);
        ::close(unnamed);
        if (linked)
            return 0;
    }

    *tempName = dir + '/' + TempPrefix(name) + QByteArray(TempSuffixLength, 'X');
    const int fd = ::mkstemp(tempName->data());
    if (fd < 0)
        return errno;
    bool ok = Fill(fd, bytes, old);
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
        failure = errno;
    if (failure)
        ::unlink(tempName->constData());
    return failure;
}

}  // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, FileFailure* error)
{
    QByteArray target;
    if (const int failure = ResolveLinks(QFile::encodeName(path), &target))
        return Fail(error, failure);

    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return Fail(error, EISDIR);
        if (!S_ISREG(old.st_mode))
            return Fail(error, FileFailure{FileFailure::NotARegularFile});
        if (const int failure = MayReplace(target, old))
            return Fail(error, failure);
    }

    const QByteArray dir = DirOf(target);
    const QByteArray name = NameOf(target);
    ClearLeftovers(dir, name);
    QByteArray tempName;
    if (const int failure = WriteCopy(dir, name, bytes, exists ? &old : nullptr, &tempName))
        return Fail(error, failure);
    if (::rename(tempName.constData(), target.constData()) != 0) {
        const int failure = errno;
        ::unlink(tempName.constData());
        return Fail(error, failure);
    }

    // Make the rename itself durable.
    const int folder = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
