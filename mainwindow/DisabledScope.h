#pragma once

#include "link/LinkBound.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// Holds a control's input off for the life of the object and gives it back
// on every way out, a failed send included, and at the latest when the link
// it was taken over goes down. The fader's own Enabled flag is reached
// through C_ScrollBar*: pass the pointer of the type whose setEnabled is meant.
template <typename Control>
class DisabledScope {
public:
    DisabledScope(Control* control, DeviceLink& link)
        : bound_((control->setEnabled(false), link), [control] { control->setEnabled(true); })
    {
    }

private:
    LinkBound bound_;
};

// Keeps the operator's input off a window's own controls while a transfer,
// a preset row or the mute goes out. The controls are disabled, not the
// window: the dialogs and message boxes it owns are windows of their own
// that Qt would disable along with it, and they must go on taking input (a
// file dialog open while the processor is found, a failure's message while
// the push after a connection runs behind it). The window itself starts
// nothing while held. Holds nest; the controls are given back when the
// last one ends, each only if the hold was what disabled it.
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

// One hold, for the life of the object. Taken over the link that is up, it
// ends with that link: the transfer or command it held for is over then,
// and its failure message must find the window free once it closes.
class WindowHeld {
public:
    WindowHeld(WindowHold& hold, DeviceLink& link) : bound_((hold.Take(), link), [&hold] { hold.Release(); }) {}

private:
    LinkBound bound_;
};
