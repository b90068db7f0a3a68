#pragma once

#include <QTimer>

#include <functional>

// Runs the event loop until `done` holds or `timeoutMs` passes; returns `done()`.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs the event loop for `ms`.
void RunEventsFor(int ms);

// Once started, looks every few milliseconds of the event loop for the
// moment `ready` holds, and runs `act` then, once: the operator's hand at a
// point inside a wait that only the panel's own state shows.
class OnceWhen {
public:
    OnceWhen(std::function<bool()> ready, std::function<void()> act);
    void Start() { timer_.start(); }
    bool Ran() const { return ran_; }

private:
    QTimer timer_;
    bool ran_ = false;
};
