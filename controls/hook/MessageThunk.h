#pragma once

#include "platform/WindowProcedure.h"

class HookOwner;

// The message stub of one hooked window: it calls the owner back before and
// after the window's previous procedure, for the messages of each pass.
// A pass is off (count 0), lists messages (count > 0, entries 0 are removed
// ones) or takes every message (count -1).
class MessageThunk final : public WindowProcedure {
public:
    explicit MessageThunk(HookOwner* owner);

    qint32 WindowProc(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam, QEvent* carrier) override;

    static constexpr int After = 1;
    static constexpr int Before = 2;
    // Points a pass (When 2 the before-pass, any other value the after-pass)
    // at its table's first entry, and sets its count.
    void PatchTable(int When, const qint32* firstEntry);
    void PatchCount(int When, int count);

    // Frees the stub, or, while a message is still running inside it, lets
    // the last one out free it.
    void Release();

private:
    struct Pass {
        const qint32* entries = nullptr;
        int count = 0;
        bool Takes(qint32 uMsg) const;
    };
    ~MessageThunk() = default;
    Pass& PassFor(int When) { return When == Before ? before_ : after_; }

    HookOwner* owner_;
    Pass before_;
    Pass after_;
    int running_ = 0;
    bool released_ = false;
};
