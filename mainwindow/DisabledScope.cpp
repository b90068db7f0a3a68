#include "mainwindow/DisabledScope.h"

void WindowHold::Take()
{
    if (depth_++ > 0)
        return;
    // A disabled control loses the keyboard focus, and Qt would hand it on
    // from control to control as they go; it leaves at once instead, and
    // comes back when the hold ends, so that the keys typed next (the log
    // key w among them) still reach the window.
    focus_ = window_->focusWidget();
    if (focus_ && focus_ != window_)
        focus_->clearFocus();
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->testAttribute(Qt::WA_ForceDisabled))
            continue;
        disabled_.emplace_back(child);
        child->setEnabled(false);
    }
}

void WindowHold::Release()
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    for (const QPointer<QWidget>& child : disabled_)
        if (child)
            child->setEnabled(true);
    disabled_.clear();
    // Only the window's own focus is put back: while one of its dialogs is
    // the active window, this changes nothing the operator sees there.
    if (focus_ && focus_->isVisible() && focus_->isEnabled())
        focus_->setFocus();
    else
        window_->setFocus();
}
