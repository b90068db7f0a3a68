// Saves one file over and over through the atomic save, as a separate
// process: for tests of saves that run side by side or are killed half way.
// A test process holds a QApplication; a forked copy of it may not call Qt or
// malloc, so the saves run here instead.
//
//   FileSaver PATH BYTES FILL ROUNDS [UID]
//
// Writes BYTES copies of the character FILL to PATH, ROUNDS times (0: until
// killed), as the account UID when given. Prints "ready" once it is about to
// save. Exits 0 when every save succeeded, 1 at the first failure (with its
// reason), 2 on bad arguments, 3 when it could not become UID.
#include "platform/AtomicFile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray bytes(std::atoi(argv[2]), argv[3][0]);
    const long rounds = std::atol(argv[4]);
    if (argc == 6) {
        const auto account = static_cast<uid_t>(std::atol(argv[5]));
        if (::setgid(account) != 0 || ::setuid(account) != 0)
            return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (long round = 0; rounds == 0 || round < rounds; ++round) {
        FileFailure failure;
        if (!ReplaceFile(path, bytes, &failure)) {
            std::fprintf(stderr, "save %ld failed: kind %d, errno %d\n", round, int(failure.kind), failure.error);
            return 1;
        }
    }
    return 0;
}
