#include "platform/Program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace Program {

namespace {
EndHandler endHandler;
BeepHandler beepHandler;
ClockHandler clockHandler;
}

void End(int code)
{
    if (endHandler) {
        endHandler(code);
        return;
    }
    std::exit(code);
}

EndHandler SetEndHandler(EndHandler handler)
{
    EndHandler previous = std::move(endHandler);
    endHandler = std::move(handler);
    return previous;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents(int maxMs)
{
    // The timed overload of processEvents ignores WaitForMoreEvents, so a
    // single-shot timer bounds the blocking wait instead.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Pause(int ms, const std::function<bool()>& over)
{
    using namespace std::chrono;
    constexpr milliseconds slice(WaitSliceMs);
    // Counted finer than the millisecond: on a clock of whole milliseconds,
    // the one the pause began in would count in full and cut it short.
    const Clock::time_point end = Now() + milliseconds(ms);
    for (Clock::duration left = end - Now(); left > left.zero() && !(over && over()); left = end - Now())
        WaitForEvents(int(ceil<milliseconds>(std::min<Clock::duration>(left, slice)).count()));
}

Clock::time_point Now()
{
    if (clockHandler)
        return clockHandler();
    return Clock::now();
}

ClockHandler SetClockHandler(ClockHandler handler)
{
    ClockHandler previous = std::move(clockHandler);
    clockHandler = std::move(handler);
    return previous;
}

void StartUp()
{
    // A write past the account's limit on file sizes would end the program
    // with whatever the operator has not saved yet; set aside, it fails with
    // EFBIG, and the save that made it says so like any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("Karaoke Software"));
    LoadQtTranslations();
}

void LoadQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    // A right-to-left translation would mirror the whole application; the
    // panel is drawn for left to right and keeps it.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void Sleep(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

void Beep()
{
    if (beepHandler) {
        beepHandler();
        return;
    }
    QApplication::beep();
}

BeepHandler SetBeepHandler(BeepHandler handler)
{
    BeepHandler previous = std::move(beepHandler);
    beepHandler = std::move(handler);
    return previous;
}

}  // namespace Program
