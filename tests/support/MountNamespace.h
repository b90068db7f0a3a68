#pragma once

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>

// Moves the test program into a mount namespace of its own, so that the
// mounts it makes next are seen by no other program and go with it, however
// it ends. Needs root; 0 or the errno.
inline int EnterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return errno;
    return 0;
}
