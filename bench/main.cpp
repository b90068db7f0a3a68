// Runs a read-all and a write-all in a real main window against the
// processor emulator on a pseudo-terminal, and prints the time per exchange
// and the processor time the window's thread used while it waited.
#include "bench/BenchApplication.h"
#include "link/RS232Port.h"
#include "mainwindow/MainFrm.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "platform/ComPortTable.h"
#include "platform/MessageBox.h"
#include "support/EventLoop.h"
#include "support/RecordingMessageBox.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long ContextSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// When each frame reached the processor, as its own thread saw it.
class FrameClock {
public:
    void Arrived()
    {
        std::lock_guard lock(mutex_);
        times_.push_back(std::chrono::steady_clock::now());
    }
    // The gaps between consecutive frames, in ms, and forgets them.
    std::vector<double> TakeGaps()
    {
        std::lock_guard lock(mutex_);
        std::vector<double> gaps;
        for (size_t i = 1; i < times_.size(); ++i)
            gaps.push_back(std::chrono::duration<double, std::milli>(times_[i] - times_[i - 1]).count());
        times_.clear();
        std::sort(gaps.begin(), gaps.end());
        return gaps;
    }

private:
    std::mutex mutex_;
    std::vector<std::chrono::steady_clock::time_point> times_;
};

struct Measure {
    double wallMs;
    double cpuMs;
    long switches;
};

Measure Time(const std::function<void()>& run)
{
    QElapsedTimer wall;
    const double cpu = ThreadCpuMs();
    const long switches = ContextSwitches();
    wall.start();
    run();
    return {double(wall.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu, ContextSwitches() - switches};
}

void Report(const char* name, int exchanges, const Measure& m, FrameClock& frames)
{
    const std::vector<double> gaps = frames.TakeGaps();
    std::printf("%-10s %4d exchanges  %8.1f ms  %6.2f ms/exchange  thread CPU %7.1f ms (%4.1f %% of the wait, "
                "%5.3f ms/exchange)  %ld context switches\n",
                name, exchanges, m.wallMs, m.wallMs / exchanges, m.cpuMs, 100.0 * m.cpuMs / m.wallMs,
                m.cpuMs / exchanges, m.switches);
    if (!gaps.empty())
        std::printf("           frame to frame: min %.1f  median %.1f  90%% %.1f  max %.1f ms\n", gaps.front(),
                    gaps[gaps.size() / 2], gaps[gaps.size() * 9 / 10], gaps.back());
}

}  // namespace

int main(int argc, char** argv)
{
    BenchApplication bench(argc, argv);
    const RecordingMessageBox& boxes = bench.boxes;

    ProcessorEmulator processor;
    if (!processor.IsOpen()) {
        std::fprintf(stderr, "no pseudo-terminal for the emulator\n");
        return 1;
    }
    FrameClock frames;
    processor.SetFrameObserver([&frames](const QByteArray&) { frames.Arrived(); });
    const QString path = processor.SlavePath();
    SetComPortPathResolver([path](int number) { return number == 5 ? path : QString(); });

    int failures = 0;
    {
        MainFrm window(1);
        window.show();
        if (!RunEventsUntil([&] { return window.Connected() && !window.Link.BulkMode; }, 10000)) {
            std::fprintf(stderr, "the emulator was not found\n");
            return 1;
        }
        frames.TakeGaps();
        // Muted, here and in what each read-all brings back, so that the
        // write-all measures exchanges, not the unmute pause.
        processor.SetSetting(0x07, 0, 0, 1);
        window.C_OptionEx3[0]->setValue(true);

        const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
        std::printf("%d runs each; the emulator answers at once, on a pseudo-terminal\n", runs);
        for (int i = 0; i < runs; ++i) {
            Report("read-all", 211, Time([&] { window.C_Button1_Click(0); }), frames);
            Report("write-all", 212, Time([&] { window.C_Button1_Click(1); }), frames);
        }
        // For comparison: the connected window left alone in its event loop
        // (the receive poll ticking every 15 ms, the keep-alive every 5 s).
        const Measure idle = Time([] {
            QEventLoop loop;
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
        });
        std::printf("idle       %8.1f ms, connected, nothing sent: thread CPU %.1f ms (%.1f %%)\n", idle.wallMs,
                    idle.cpuMs, 100.0 * idle.cpuMs / idle.wallMs);
        failures = static_cast<int>(boxes.shown().size());
    }
    RS232Port::CloseComPort();
    return failures == 0 ? 0 : 1;
}
