#include "controls/hook/MessageThunk.h"

#include "controls/hook/HookOwner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

MessageThunk::MessageThunk(HookOwner* owner) : owner_(owner) {}

bool MessageThunk::Pass::Takes(qint32 uMsg) const
{
    if (count == -1)
        return true;
    for (int i = 0; i < count; ++i)
        if (entries[i] == uMsg)
            return true;
    return false;
}

qint32 MessageThunk::WindowProc(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam, QEvent* carrier)
{
    // Per call, so that a message sent from inside a callback has its own.
    qint32 lReturn = 0;
    bool bHandled = false;
    ++running_;
    const QPointer<QWidget> window(hWnd);

    if (before_.Takes(uMsg))
        owner_->zSubclass_Proc(true, bHandled, lReturn, hWnd, uMsg, wParam, lParam);

    if (bHandled) {
        if (carrier)
            carrier->accept();  // kept from the window, and from its parents too
    } else {
        lReturn = CallWindowProc(PreviousProcedure(), window ? hWnd : nullptr, uMsg, wParam, lParam, carrier);
        // The window may have gone, or been unhooked, while it handled the message.
        if (window && after_.Takes(uMsg))
            owner_->zSubclass_Proc(false, bHandled, lReturn, hWnd, uMsg, wParam, lParam);
    }

    if (--running_ == 0 && released_)
        delete this;
    return lReturn;
}

void MessageThunk::PatchTable(int When, const qint32* firstEntry)
{
    PassFor(When).entries = firstEntry;
}

void MessageThunk::PatchCount(int When, int count)
{
    PassFor(When).count = count;
}

void MessageThunk::Release()
{
    before_.count = 0;
    after_.count = 0;
    if (running_ == 0)
        delete this;
    else
        released_ = true;
}
