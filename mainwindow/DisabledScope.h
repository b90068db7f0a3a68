#pragma once

#include <QPointer>
#include <QWidget>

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

// Holds the whole window's input off. Disabling a window takes the keyboard
// focus from its controls, and a window left without a focus widget drops
// the keys typed into it, the log key w among them: on the way out the focus
// goes back where it was, or to the window itself. A hold taken inside
// another one (the push after a connection found behind a transfer's failure
// message) leaves the window to the outer hold.
class WindowHeld {
public:
    explicit WindowHeld(QWidget* window)
        : window_(window), outermost_(window->isEnabled()), focus_(window->focusWidget())
    {
        window_->setEnabled(false);
    }
    ~WindowHeld()
    {
        if (!outermost_)
            return;
        window_->setEnabled(true);
        if (focus_ && focus_->isVisible() && focus_->isEnabled())
            focus_->setFocus();
        else
            window_->setFocus();
    }
    WindowHeld(const WindowHeld&) = delete;
    WindowHeld& operator=(const WindowHeld&) = delete;

private:
    QWidget* window_;
    bool outermost_;
    QPointer<QWidget> focus_;
};
