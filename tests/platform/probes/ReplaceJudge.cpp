// Judges whether one file may be replaced, then saves it, as another
// account: for tests of what an ordinary account may replace, run from a
// test process that is root.
//
//   ReplaceJudge PATH UID
//
// Prints the judgement and then the outcome of the save, each as the
// failure's kind and errno ("0 0" for none). Exits 0 when it ran, 2 on bad
// arguments, 3 when it could not become UID.
#include "platform/AtomicFile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const auto account = static_cast<uid_t>(std::atol(argv[2]));
    if (::setgid(account) != 0 || ::setuid(account) != 0)
        return 3;
    const FileFailure judged = ReplaceRefusal(path);
    FileFailure saved;
    ReplaceFile(path, "new", &saved);
    std::printf("%d %d\n%d %d\n", int(judged.kind), judged.error, int(saved.kind), saved.error);
    return 0;
}
