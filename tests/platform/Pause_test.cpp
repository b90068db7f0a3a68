#include "platform/Program.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

// However often the loop wakes during a pause (the receive poll, the
// processor's bytes), it lasts its full time: the processor relies on it.
TEST(Pause, LastsItsFullTimeWhileEventsKeepWakingTheLoop)
{
    QTimer busy;
    busy.start(0);
    constexpr int pauseMs = 5;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer clock;
        clock.start();
        Program::Pause(pauseMs);
        EXPECT_GE(clock.nsecsElapsed(), pauseMs * 1000000LL) << "run " << run;
    }
}
