/*
 * Wraps a QTimer, keeping the enabled flag and the interval as its own state. Each real change to
 * either one restarts the countdown from zero, and fire emits nothing while disabled.
 */
#include "platform/FormTimer.h"

FormTimer::FormTimer(int interval, bool enabled, QObject* parent)
    : QObject(parent), interval_(interval), enabled_(enabled)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FormTimer::fire);
    restart();
}

void FormTimer::setInterval(int ms)
{
    if (ms < 0)
        ms = 0;
    // A negative interval is treated as 0. Setting the interval it already has does not restart,
    // so a running countdown is not reset.
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void FormTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    restart();
}

void FormTimer::restart()
{
    timer_.stop();
    // An interval of 0 never ticks, as in the forms runtime.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}

void FormTimer::fire()
{
    if (enabled_)
        emit Timer();
}
