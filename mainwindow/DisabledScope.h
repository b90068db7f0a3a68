#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// Holds a control's input off for the life of the object and gives it back
// on every way out, a failed send included. The fader's own Enabled flag is
// reached through C_ScrollBar*: pass the pointer of the type whose
// setEnabled is meant.
template <typename Control>
class DisabledScope {
public:
    explicit DisabledScope(Control* control) : control_(control) { control_->setEnabled(false); }
    ~DisabledScope() { control_->setEnabled(true); }
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;

private:
    Control* control_;
};

// Keeps the operator's input off a window's own controls while a transfer,
// a preset row or the mute goes out. The controls are disabled, not the
// window: the dialogs and message boxes it owns are windows of their own
// that Qt would disable along with it, and they must go on taking input (a
// file dialog open while the processor is found, a failure's message while
// the push after a connection runs behind it). The window itself starts
// nothing while held. Holds nest (the push after a connection found behind
// a transfer's failure message); the controls are given back when the last
// one ends, each only if the hold was what disabled it.
class WindowHold {
public:
    explicit WindowHold(QWidget* window) : window_(window) {}
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

    void Take();
    void Release();
    bool IsHeld() const { return depth_ > 0; }

private:
    QWidget* window_;
    int depth_ = 0;
    std::vector<QPointer<QWidget>> disabled_;
    QPointer<QWidget> focus_;
};

// One hold, for the life of the object.
class WindowHeld {
public:
    explicit WindowHeld(WindowHold& hold) : hold_(hold) { hold_.Take(); }
    ~WindowHeld() { hold_.Release(); }
    WindowHeld(const WindowHeld&) = delete;
    WindowHeld& operator=(const WindowHeld&) = delete;

private:
    WindowHold& hold_;
};
