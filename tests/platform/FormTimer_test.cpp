/*
 * Checks FormTimer's timing rules against a running event loop. A disabled timer stays silent.
 * Enabling it, or giving it a different interval, starts a full interval from that moment.
 * Disabling it from inside its own Timer handler stops every later tick.
 */
#include "platform/FormTimer.h"
#include "support/EventLoop.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Records the milliseconds since the clock started at each Timer signal, so tests can set a lower
// bound on the first tick.
struct Ticks {
    explicit Ticks(FormTimer& t)
    {
        QObject::connect(&t, &FormTimer::Timer, [this] { times.push_back(clock.elapsed()); });
        clock.start();
    }
    QElapsedTimer clock;
    std::vector<qint64> times;
};

}  // namespace

TEST(FormTimer, DisabledTimerNeverFires)
{
    FormTimer timer(10, false);
    Ticks ticks(timer);
    RunEventsFor(60);
    EXPECT_TRUE(ticks.times.empty());
}

TEST(FormTimer, EnablingStartsAFullInterval)
{
    FormTimer timer(80, false);
    Ticks ticks(timer);
    RunEventsFor(40);
    ticks.clock.restart();
    timer.setEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return !ticks.times.empty(); }, 2000));
    // Had the 40 ms spent disabled counted, the tick would come near 40 ms; 75 leaves 5 ms of
    // slack under 80.
    EXPECT_GE(ticks.times.front(), 75);
}

TEST(FormTimer, ChangingTheIntervalRestartsIt)
{
    FormTimer timer(100, true);
    Ticks ticks(timer);
    RunEventsFor(70);
    ticks.clock.restart();
    timer.setInterval(100);  // unchanged: keeps running toward its first tick
    timer.setInterval(90);   // changed: a full new interval from now
    ASSERT_TRUE(RunEventsUntil([&] { return !ticks.times.empty(); }, 2000));
    // Without a restart the tick would come about 30 ms after the change (100 - 70); at least 85
    // shows a fresh 90 ms interval.
    EXPECT_GE(ticks.times.front(), 85);
}

TEST(FormTimer, DisablingInsideTheTickStopsFurtherTicks)
{
    FormTimer timer(5, true);
    int count = 0;
    QObject::connect(&timer, &FormTimer::Timer, [&] {
        ++count;
        timer.setEnabled(false);
    });
    RunEventsFor(60);
    // At 5 ms a tick, 60 ms would give about a dozen ticks if the disable did not hold.
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(timer.Enabled());
}
