// Saves one file over and over as on a file system without locks (and, if
// asked, without unnamed files), as a separate process: for tests of such
// saves running side by side.
//
//   UnlockedSaver PATH BYTES FILL ROUNDS UNNAMED
//
// Writes BYTES copies of the character FILL to PATH, ROUNDS times; UNNAMED
// is 1 where unnamed files work, 0 where they do not. Exits 0 when every
// save succeeded, 1 at the first failure (with its reason), 2 on bad
// arguments.
#include "platform/AtomicFile.h"
#include "platform/SaveCopy.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

class NoLocks : public SaveCopy::Calls {
public:
    explicit NoLocks(bool unnamedFiles) : unnamedFiles_(unnamedFiles) {}
    int OpenUnnamed(int folder, int flags, mode_t mode) override
    {
        if (unnamedFiles_)
            return Calls::OpenUnnamed(folder, flags, mode);
        errno = EOPNOTSUPP;
        return -1;
    }
    int Lock(int, int) override
    {
        errno = ENOLCK;
        return -1;
    }

private:
    bool unnamedFiles_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray bytes(std::atoi(argv[2]), argv[3][0]);
    const long rounds = std::atol(argv[4]);
    NoLocks calls(std::atoi(argv[5]) != 0);
    const SaveCopy::ScopedCalls installed(&calls);
    for (long round = 0; round < rounds; ++round) {
        FileFailure failure;
        if (!ReplaceFile(path, bytes, &failure)) {
            std::fprintf(stderr, "save %ld failed: kind %d, errno %d\n", round, int(failure.kind), failure.error);
            return 1;
        }
    }
    return 0;
}
