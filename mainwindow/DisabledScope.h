#pragma once

// Holds a control's (or the whole window's) input off for the life of the
// object and gives it back on every way out, a failed send included. The
// fader's own Enabled flag is reached through C_ScrollBar*, the window's
// through QWidget*: pass the pointer of the type whose setEnabled is meant.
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
