/*
 * Processes events in rounds of up to 5 ms, each followed by a 1 ms sleep, until a condition
 * holds. OnceWhen instead polls its condition on a 5 ms timer.
 */
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // After the timeout the condition is checked once more, so a state reached in the last
        // round still counts.
        if (clock.elapsed() > timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void RunEventsFor(int ms)
{
    RunEventsUntil([] { return false; }, ms);
}

OnceWhen::OnceWhen(std::function<bool()> ready, std::function<void()> act)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return;
        timer_.stop();
        ran_ = true;
        act();
    });
}
