// Serves a stand-in processor on a pseudo-terminal until interrupted, and
// prints every frame it receives.
#include "tools/emulator/ProcessorEmulator.h"

#include <csignal>
#include <cstdio>

int main()
{
    // Block the ending signals before the serving thread starts, so that
    // only this thread takes them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    ProcessorEmulator processor;
    if (!processor.IsOpen()) {
        std::fprintf(stderr, "qvn-emulator: cannot open a pseudo-terminal\n");
        return 1;
    }
    processor.SetFrameObserver([](const QByteArray& frame) {
        std::printf("%s\n", frame.toHex(',').toUpper().constData());
        std::fflush(stdout);
    });
    std::printf("%s\n", processor.SlavePath().toLocal8Bit().constData());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&ending, &signal);
    return 0;
}
