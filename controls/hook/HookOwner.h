#pragma once

#include <QtGlobal>

class QWidget;

// The control that owns a window hook and is called back for the messages it
// registered. Every argument but bBefore is by reference: a before-pass may
// change the message on its way, or set bHandled to keep it from the window
// and answer lReturn itself; an after-pass may change lReturn.
class HookOwner {
public:
    virtual void zSubclass_Proc(bool bBefore, bool& bHandled, qint32& lReturn, QWidget*& lng_hWnd, qint32& uMsg,
                                qint32& wParam, qint32& lParam) = 0;

protected:
    ~HookOwner() = default;
};
