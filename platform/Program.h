#pragma once

#include <chrono>
#include <functional>

// Services of the forms runtime that concern the running program as a whole.
namespace Program {

// Ends the process at once: no window is unloaded, no handler runs.
// Tests replace the ending so that the calling code can be watched.
void End(int code = 0);
using EndHandler = std::function<void(int)>;
EndHandler SetEndHandler(EndHandler handler);  // empty restores the real ending

// Processes the window messages that are waiting, then returns.
void DoEvents();
// Sleeps in the event loop until at least one event has been handled, or
// `maxMs` has passed; a waiting loop built on it does not load the processor.
void WaitForEvents(int maxMs);
// How long one turn of such a loop sleeps at most when no event comes; the
// receive poll wakes it far sooner.
constexpr int WaitSliceMs = 50;
// Lets the event loop run for `ms` at least, keeping the window alive, or until
// `over` says so.
void Pause(int ms, const std::function<bool()>& over = {});
// The time on a clock that only runs forward, for waits that keep the event
// loop running. A fuzz target replaces it so that such a wait lasts as long
// as its input says; empty restores the real one.
using Clock = std::chrono::steady_clock;
Clock::time_point Now();
using ClockHandler = std::function<Clock::time_point()>;
ClockHandler SetClockHandler(ClockHandler handler);

// What the program does first, once the application exists and before any
// window: lets a write past the limit on file sizes fail instead of ending
// the program, gives the application its name, which untitled message boxes
// show, and loads Qt's translations (LoadQtTranslations).
void StartUp();

// Loads Qt's own translations for the system's language, so that what Qt
// draws itself (file dialogs, message box buttons) follows it; the panel's own
// texts do not change, and the application stays left to right. Call once the
// application exists, before any window.
void LoadQtTranslations();

void Sleep(int ms);
void Beep();
// Tests replace the beep to count it; empty restores the real one.
using BeepHandler = std::function<void()>;
BeepHandler SetBeepHandler(BeepHandler handler);

}  // namespace Program
