// Holds on a window's controls nest: only the last one to end gives the
// controls back, and only those the holds disabled.
#include "mainwindow/DisabledScope.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowHold, NestedHoldsGiveTheControlsBackWhenTheLastEnds)
{
    QWidget window;
    QPushButton control(&window);
    QPushButton disabledBefore(&window);
    disabledBefore.setEnabled(false);
    WindowHold hold(&window);

    struct Step {
        const char* what;
        void (WindowHold::*act)();
        bool held;
    };
    // Each step runs one action on the hold, then checks both the hold and the controls.
    const Step steps[] = {
        {"the outer hold", &WindowHold::Take, true},
        {"an inner hold", &WindowHold::Take, true},
        {"the inner hold ends", &WindowHold::Release, true},
        {"the outer hold ends", &WindowHold::Release, false},
        {"one end too many", &WindowHold::Release, false},
        {"a new hold", &WindowHold::Take, true},
        {"the new hold ends", &WindowHold::Release, false},
    };
    for (const Step& step : steps) {
        (hold.*step.act)();
        EXPECT_EQ(hold.IsHeld(), step.held) << step.what;
        EXPECT_EQ(control.isEnabled(), !step.held) << step.what;
        // A control disabled before any hold stays disabled, even after the last hold ends.
        EXPECT_FALSE(disabledBefore.isEnabled()) << step.what;
    }
}
