#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

// The copy a save writes beside the file and then renames over it: how it
// is named, made and locked, and how copies left by a killed save are
// cleared. Its names are ".<file>.saving-XXXXXX".
namespace SaveCopy {

// Removes the copies of `name` in `folder` that no running save is writing.
void ClearLeftovers(int folder, const QByteArray& name);

// Writes `bytes` to a new copy beside `name`, flushed to the disk, with the
// owner, group and permissions of `old` (the usual ones for a new file). The
// copy stays locked for as long as `*copy` is open, where the file system has
// locks. 0, or the errno with no copy left.
int Write(int folder, const QByteArray& name, const QByteArray& bytes, const struct stat* old, int* copy,
          QByteArray* copyName);

// The system calls with which a save makes and locks its copy that some file
// systems lack (unnamed files, locks). Tests install others, so that a
// machine that has them all takes the ways of one that has not.
class Calls {
public:
    virtual ~Calls() = default;
    // An unnamed file in `folder`: openat(folder, ".", O_TMPFILE | flags, mode).
    virtual int OpenUnnamed(int folder, int flags, mode_t mode);
    // flock(fd, operation).
    virtual int Lock(int fd, int operation);
};

// For tests: the saves use `calls` for as long as the object lives.
class ScopedCalls {
public:
    explicit ScopedCalls(Calls* calls);
    ~ScopedCalls();
    ScopedCalls(const ScopedCalls&) = delete;
    ScopedCalls& operator=(const ScopedCalls&) = delete;

private:
    Calls* previous_;
};

}  // namespace SaveCopy
