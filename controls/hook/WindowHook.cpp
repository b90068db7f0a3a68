#include "controls/hook/WindowHook.h"

#include "controls/hook/MessageThunk.h"
#include "platform/RuntimeError.h"
#include "platform/WindowProcedure.h"

WindowHook::WindowHook(HookOwner* owner) : owner_(owner) {}

WindowHook::~WindowHook()
{
    UnhookAll();
}

int WindowHook::HookWindow(QWidget* hWnd)
{
    if (!hWnd)
        throw RuntimeError(RuntimeError::InvalidProcedureCall, "no window to hook");

    int slot = HookSlot(hWnd, true);
    if (slot == -1) {
        HookTable.emplace_back();
        slot = SlotCount() - 1;
    }
    HookRecord& record = HookTable[slot];
    record.hWnd = hWnd;
    record.window = hWnd;
    record.ThunkAddr = new MessageThunk(owner_);
    // The stub is complete before it is installed, so its first message finds it ready.
    record.OrigProc = InstallWindowProcedure(hWnd, record.ThunkAddr);
    return slot;
}

void WindowHook::AddHookMsg(QWidget* hWnd, qint32 uMsg, int When)
{
    HookRecord& record = RecordOf(hWnd);
    if (When & Before)
        MsgTableAdd(uMsg, record.BeforeMsgs, record.BeforeCount, Before, record.ThunkAddr);
    if (When & After)
        MsgTableAdd(uMsg, record.AfterMsgs, record.AfterCount, After, record.ThunkAddr);
}

void WindowHook::DelHookMsg(QWidget* hWnd, qint32 uMsg, int When)
{
    HookRecord& record = RecordOf(hWnd);
    if (When & Before)
        MsgTableDel(uMsg, record.BeforeMsgs, record.BeforeCount, Before, record.ThunkAddr);
    if (When & After)
        MsgTableDel(uMsg, record.AfterMsgs, record.AfterCount, After, record.ThunkAddr);
}

void WindowHook::UnhookWindow(QWidget* hWnd)
{
    UnhookSlot(RecordOf(hWnd));
}

void WindowHook::UnhookAll()
{
    for (auto record = HookTable.rbegin(); record != HookTable.rend(); ++record)
        if (record->hWnd)
            UnhookSlot(*record);
}

int WindowHook::HookSlot(QWidget* hWnd, bool bAdd) const
{
    const QWidget* wanted = bAdd ? nullptr : hWnd;
    for (int slot = SlotCount() - 1; slot >= 0; --slot)
        if (HookTable[slot].hWnd == wanted)
            return slot;
    return -1;
}

const HookRecord& WindowHook::Record(int slot) const
{
    if (slot < 0 || slot >= SlotCount())
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "no hook slot " + std::to_string(slot));
    return HookTable[slot];
}

HookRecord& WindowHook::RecordOf(QWidget* hWnd)
{
    const int slot = hWnd ? HookSlot(hWnd, false) : -1;
    if (slot == -1)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "the window is not hooked");
    return HookTable[slot];
}

void WindowHook::UnhookSlot(HookRecord& record)
{
    if (record.window)
        RemoveWindowProcedure(record.hWnd, record.ThunkAddr);
    record.ThunkAddr->Release();
    // ThunkAddr and OrigProc keep their values; they mean nothing in a free slot.
    record.hWnd = nullptr;
    record.window.clear();
    record.BeforeCount = 0;
    record.AfterCount = 0;
    record.BeforeMsgs.clear();
    record.AfterMsgs.clear();
}

void WindowHook::MsgTableAdd(qint32 uMsg, std::vector<qint32>& table, int& count, int When, MessageThunk* ThunkAddr)
{
    if (uMsg == AllMessages) {
        count = AllMessages;
        ThunkAddr->PatchCount(When, count);
        return;
    }
    if (count == AllMessages)
        return;  // the pass takes this message already
    // The first free entry or the message itself ends the walk; the table
    // stays where it is, so the stub needs no patch.
    for (int i = 0; i < count; ++i) {
        if (table[i] == 0) {
            table[i] = uMsg;
            return;
        }
        if (table[i] == uMsg)
            return;
    }
    ++count;
    table.resize(count);
    table[count - 1] = uMsg;
    ThunkAddr->PatchTable(When, table.data());  // the table may have moved as it grew
    ThunkAddr->PatchCount(When, count);
}

void WindowHook::MsgTableDel(qint32 uMsg, std::vector<qint32>& table, int& count, int When, MessageThunk* ThunkAddr)
{
    if (uMsg == AllMessages) {
        count = 0;  // the entries stay; the pass makes no more calls
        ThunkAddr->PatchCount(When, 0);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (table[i] == uMsg) {
            table[i] = 0;
            return;
        }
}
