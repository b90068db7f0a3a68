#pragma once

#include <QPointer>
#include <QWidget>

#include <deque>
#include <vector>

class HookOwner;
class MessageThunk;
class WindowProcedure;

// One hooked window of a WindowHook.
struct HookRecord {
    QWidget* hWnd = nullptr;  // null marks a free slot
    MessageThunk* ThunkAddr = nullptr;
    WindowProcedure* OrigProc = nullptr;  // what the window passed its messages to when it was hooked
    int AfterCount = 0;                   // -1 every message, 0 no after-pass
    int BeforeCount = 0;
    std::vector<qint32> AfterMsgs;   // AfterMsgs[k - 1] is entry k; an entry 0 is a removed message
    std::vector<qint32> BeforeMsgs;
    QPointer<QWidget> window;        // tells a window that is gone from a hooked one
};

// Watches the messages of windows for one owner: each hooked window gets a
// stub in front of its procedure that calls the owner's zSubclass_Proc
// before (When 2) and after (When 1) the window's own handling, for the
// messages registered for that pass, or for every message (uMsg -1).
// The owner must outlive the hook; destroying the hook unhooks every window.
class WindowHook {
public:
    static constexpr int After = 1;
    static constexpr int Before = 2;
    static constexpr int BeforeAndAfter = 3;
    static constexpr qint32 AllMessages = -1;

    explicit WindowHook(HookOwner* owner);
    ~WindowHook();
    WindowHook(const WindowHook&) = delete;
    WindowHook& operator=(const WindowHook&) = delete;

    // Puts a stub in front of the window and returns its slot.
    int HookWindow(QWidget* hWnd);
    // Registers uMsg (or every message) for the passes whose bits are in When.
    void AddHookMsg(QWidget* hWnd, qint32 uMsg, int When);
    // Removes uMsg from the chosen passes; AllMessages switches them off.
    void DelHookMsg(QWidget* hWnd, qint32 uMsg, int When);
    // Gives the window back its previous procedure and frees its slot.
    void UnhookWindow(QWidget* hWnd);
    void UnhookAll();

    // The window's slot, or with bAdd a free slot; -1 when there is none.
    int HookSlot(QWidget* hWnd, bool bAdd) const;

    int SlotCount() const { return static_cast<int>(HookTable.size()); }
    const HookRecord& Record(int slot) const;

private:
    HookRecord& RecordOf(QWidget* hWnd);
    void UnhookSlot(HookRecord& record);
    static void MsgTableAdd(qint32 uMsg, std::vector<qint32>& table, int& count, int When, MessageThunk* ThunkAddr);
    static void MsgTableDel(qint32 uMsg, std::vector<qint32>& table, int& count, int When, MessageThunk* ThunkAddr);

    HookOwner* owner_;
    // Grows by one slot at a time and never shrinks; a deque, so that a
    // stub's view of its record's tables survives the growth.
    std::deque<HookRecord> HookTable;
};
