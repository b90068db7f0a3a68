/*
 * Exercises WindowHook, which passes a widget's window messages through a HookOwner's
 * zSubclass_Proc in a before pass, then the widget's own handling, then an after pass. HookWindow
 * takes a slot for a window, AddHookMsg and DelHookMsg fill or clear that slot's before and after
 * lists, and UnhookWindow, UnhookAll or the hook's destruction take the window out again.
 * PlainWidget answers WM_PING itself and records whatever reaches it, so each test can tell which
 * pass handled a message, what the sender got back and whether the widget saw it.
 */
#include "controls/hook/HookOwner.h"
#include "controls/hook/WindowHook.h"
#include "platform/RuntimeError.h"
#include "platform/WindowMessage.h"
#include "platform/WindowProcedure.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr qint32 WM_PING = WM_USER + 1;  // the plain widget answers it with 42
constexpr qint32 WM_OTHER = WM_USER + 2;

// A plain widget that records what reaches its own handling.
class PlainWidget : public QWidget {
public:
    // Messages that got past the hook to the widget, in order; pointer moves are turned into
    // messages, so they land here too.
    std::vector<WindowMessage> received;
    // Stays (-1, -1) until mouseMoveEvent runs.
    QPoint lastMouseMove{-1, -1};

protected:
    bool event(QEvent* e) override
    {
        // A sent message arrives as a WindowMessageEvent; its result is what SendMessage returns,
        // and returning true keeps QWidget from handling it again.
        if (e->type() == WindowMessageEvent::EventType()) {
            auto* m = static_cast<WindowMessageEvent*>(e);
            received.push_back(m->message);
            if (m->message.uMsg == WM_PING)
                m->result = 42;
            return true;
        }
        // The move is recorded and then passed on, so mouseMoveEvent sees the position as the hook
        // left it.
        if (e->type() == QEvent::MouseMove)
            received.push_back(MessageFromEvent(this, e));
        return QWidget::event(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { lastMouseMove = e->position().toPoint(); }
};

struct Call {
    bool bBefore;
    qint32 uMsg;
    qint32 wParam;
    qint32 lParam;
    qint32 lReturn;
};

// An owner that records every callback and runs a script for it.
class RecordingOwner : public HookOwner {
public:
    using Script = std::function<void(bool bBefore, bool& bHandled, qint32& lReturn, QWidget*& hWnd, qint32& uMsg,
                                      qint32& wParam, qint32& lParam)>;
    std::vector<Call> calls;
    Script script;

    // Records first and runs the script afterwards, so calls holds the incoming values; the script
    // edits the references to hand its changes back to the hook.
    void zSubclass_Proc(bool bBefore, bool& bHandled, qint32& lReturn, QWidget*& lng_hWnd, qint32& uMsg,
                        qint32& wParam, qint32& lParam) override
    {
        calls.push_back({bBefore, uMsg, wParam, lParam, lReturn});
        if (script)
            script(bBefore, bHandled, lReturn, lng_hWnd, uMsg, wParam, lParam);
    }

    int CallsFor(qint32 uMsg) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.uMsg == uMsg;
        return n;
    }
};

class WindowHookTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the hook goes first, while its owner and window
    // still exist.
    PlainWidget window;
    RecordingOwner owner;
    WindowHook hook{&owner};

    // Copies the first count entries of a list; the -1 of the all-messages mode is clamped to zero
    // and gives an empty list.
    std::vector<qint32> Entries(const std::vector<qint32>& table, int count)
    {
        return std::vector<qint32>(table.begin(), table.begin() + std::max(count, 0));
    }
};

TEST_F(WindowHookTest, HandledInTheBeforePassAnswersAndReachesNothingElse)
{
    hook.HookWindow(&window);
    // The message is registered for both passes, yet bHandled in the before pass returns 7
    // straight to the sender: the widget never sees it and no after-pass call follows.
    hook.AddHookMsg(&window, WM_PING, WindowHook::BeforeAndAfter);
    owner.script = [](bool bBefore, bool& bHandled, qint32& lReturn, auto&, auto&, auto&, auto&) {
        if (bBefore) {
            bHandled = true;
            lReturn = 7;
        }
    };

    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 7);
    EXPECT_TRUE(window.received.empty());
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_TRUE(owner.calls[0].bBefore);
}

TEST_F(WindowHookTest, BeforePassChangesTheMessageOnItsWay)
{
    hook.HookWindow(&window);
    hook.AddHookMsg(&window, WM_OTHER, WindowHook::Before);
    owner.script = [](bool, bool&, qint32&, auto&, qint32&, qint32& wParam, qint32& lParam) {
        wParam = 11;
        lParam = 22;
    };

    SendMessage(&window, WM_OTHER, 1, 2);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0], (WindowMessage{WM_OTHER, 11, 22}));
}

TEST_F(WindowHookTest, BeforePassMovesAPointerMoveTheWidgetSees)
{
    window.resize(100, 100);
    window.setMouseTracking(true);  // moves without a button reach it
    hook.HookWindow(&window);
    hook.AddHookMsg(&window, WM_MOUSEMOVE, WindowHook::Before);
    owner.script = [](bool, bool&, qint32&, auto&, qint32&, qint32&, qint32& lParam) { lParam = MakeLParam(30, 40); };

    // A real mouse event rather than SendMessage: the hook gets WM_MOUSEMOVE with lParam packing 5
    // and 6, and mouseMoveEvent gets the 30 and 40 it was rewritten to.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), QPointF(5, 6), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);

    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].lParam, MakeLParam(5, 6));
    EXPECT_EQ(window.lastMouseMove, QPoint(30, 40));
}

TEST_F(WindowHookTest, BothPassesCallBackInOrderAndTheAfterPassSeesTheResult)
{
    hook.HookWindow(&window);
    hook.AddHookMsg(&window, WM_PING, WindowHook::BeforeAndAfter);
    // lReturn is 0 in the before pass and 42, the widget's answer, in the after pass, where adding
    // 1 makes the sender see 43.
    owner.script = [](bool bBefore, bool&, qint32& lReturn, auto&, auto&, auto&, auto&) {
        if (!bBefore)
            lReturn += 1;
    };

    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 43);
    ASSERT_EQ(owner.calls.size(), 2u);
    EXPECT_TRUE(owner.calls[0].bBefore);
    EXPECT_EQ(owner.calls[0].lReturn, 0);
    EXPECT_FALSE(owner.calls[1].bBefore);
    EXPECT_EQ(owner.calls[1].lReturn, 42);
    EXPECT_EQ(window.received.size(), 1u);
}

TEST_F(WindowHookTest, OnlyRegisteredMessagesCallBack)
{
    hook.HookWindow(&window);
    // Hooking alone lists no message, so WM_PING goes through without a callback.
    SendMessage(&window, WM_PING, 0, 0);
    EXPECT_TRUE(owner.calls.empty()) << "a fresh stub makes no calls";

    hook.AddHookMsg(&window, WM_OTHER, WindowHook::After);
    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    SendMessage(&window, WM_OTHER, 0, 0);
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].uMsg, WM_OTHER);
    EXPECT_FALSE(owner.calls[0].bBefore);
}

TEST_F(WindowHookTest, TableKeepsOneEntryPerMessageAndReusesRemovedOnes)
{
    const int slot = hook.HookWindow(&window);
    const HookRecord& record = hook.Record(slot);
    hook.AddHookMsg(&window, 0x401, WindowHook::Before);
    hook.AddHookMsg(&window, 0x402, WindowHook::Before);
    hook.AddHookMsg(&window, 0x401, WindowHook::Before);
    EXPECT_EQ(Entries(record.BeforeMsgs, record.BeforeCount), (std::vector<qint32>{0x401, 0x402}));

    // Deleting zeroes the entry but leaves the count at 2, so later entries keep their places and
    // the zeroed message no longer calls back.
    hook.DelHookMsg(&window, 0x401, WindowHook::Before);
    EXPECT_EQ(Entries(record.BeforeMsgs, record.BeforeCount), (std::vector<qint32>{0, 0x402}));
    SendMessage(&window, 0x401, 0, 0);
    EXPECT_TRUE(owner.calls.empty());

    // A new message fills the first zeroed entry, index 0, instead of growing the list.
    hook.AddHookMsg(&window, 0x403, WindowHook::Before);
    EXPECT_EQ(Entries(record.BeforeMsgs, record.BeforeCount), (std::vector<qint32>{0x403, 0x402}));
    EXPECT_EQ(record.AfterCount, 0);
}

TEST_F(WindowHookTest, ARemovedEntryBeforeAListedMessageTakesASecondCopyThatCallsBackOnce)
{
    const HookRecord& record = hook.Record(hook.HookWindow(&window));
    hook.AddHookMsg(&window, 0x401, WindowHook::After);
    hook.AddHookMsg(&window, 0x402, WindowHook::After);
    hook.DelHookMsg(&window, 0x401, WindowHook::After);
    // The zeroed entry at index 0 is met before the existing 0x402 at index 1, so this add fills
    // it and the list holds 0x402 twice.
    hook.AddHookMsg(&window, 0x402, WindowHook::After);
    EXPECT_EQ(Entries(record.AfterMsgs, record.AfterCount), (std::vector<qint32>{0x402, 0x402}));

    SendMessage(&window, 0x402, 0, 0);
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(WindowHookTest, RemovingEverythingSwitchesAPassOffAndANewMessageStartsAFreshList)
{
    const HookRecord& record = hook.Record(hook.HookWindow(&window));
    hook.AddHookMsg(&window, 0x401, WindowHook::BeforeAndAfter);
    hook.AddHookMsg(&window, 0x402, WindowHook::BeforeAndAfter);

    // AllMessages clears the whole before list and sets its count to 0, which switches that pass
    // off.
    hook.DelHookMsg(&window, WindowHook::AllMessages, WindowHook::Before);
    EXPECT_EQ(record.BeforeCount, 0);
    SendMessage(&window, 0x401, 0, 0);
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_FALSE(owner.calls[0].bBefore) << "the after-pass is still listing";

    // The next add starts a fresh list at entry 0, so 0x402 does not come back.
    hook.AddHookMsg(&window, 0x405, WindowHook::Before);
    EXPECT_EQ(Entries(record.BeforeMsgs, record.BeforeCount), (std::vector<qint32>{0x405}));
}

TEST_F(WindowHookTest, AllMessagesModeCallsBackForEveryMessageUntilSwitchedOff)
{
    const HookRecord& record = hook.Record(hook.HookWindow(&window));
    // AllMessages makes the before pass take every message, stored as count -1.
    hook.AddHookMsg(&window, WindowHook::AllMessages, WindowHook::Before);
    EXPECT_EQ(record.BeforeCount, -1);
    hook.AddHookMsg(&window, 0x401, WindowHook::Before);
    EXPECT_EQ(record.BeforeCount, -1) << "a single message adds nothing to every message";

    SendMessage(&window, 0x7777, 0, 0);
    // Resizing and showing send messages that were never listed, WM_SHOWWINDOW among them, and
    // they still call back.
    window.resize(50, 60);
    window.show();
    EXPECT_EQ(owner.CallsFor(0x7777), 1);
    EXPECT_GE(owner.CallsFor(WM_SHOWWINDOW), 1);
    EXPECT_EQ(owner.CallsFor(WM_PING), 0);

    hook.DelHookMsg(&window, WindowHook::AllMessages, WindowHook::Before);
    owner.calls.clear();
    SendMessage(&window, 0x7777, 0, 0);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(WindowHookTest, NestedMessagesEachHaveTheirOwnHandledFlagAndResult)
{
    hook.HookWindow(&window);
    hook.AddHookMsg(&window, WM_PING, WindowHook::Before);
    hook.AddHookMsg(&window, WM_OTHER, WindowHook::Before);
    qint32 inner = 0;
    // The WM_PING callback sends WM_OTHER to the same window; the handled flag and the 5 stay with
    // WM_OTHER, so WM_PING itself is not handled, reaches the widget and returns 42.
    owner.script = [&](bool, bool& bHandled, qint32& lReturn, QWidget*& hWnd, qint32& uMsg, auto&, auto&) {
        if (uMsg == WM_PING) {
            inner = SendMessage(hWnd, WM_OTHER, 0, 0);
        } else {
            bHandled = true;
            lReturn = 5;
        }
    };

    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    EXPECT_EQ(inner, 5);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].uMsg, WM_PING);
}

TEST_F(WindowHookTest, UnhookingRestoresTheWindowAndFreesTheSlot)
{
    PlainWidget second;
    EXPECT_EQ(hook.HookWindow(&window), 0);
    EXPECT_EQ(hook.HookWindow(&second), 1);
    hook.AddHookMsg(&window, WM_PING, WindowHook::BeforeAndAfter);
    hook.UnhookWindow(&window);

    // Once unhooked, the window has no procedure, WM_PING is answered by the widget alone,
    // HookSlot no longer finds it and slot 0's lists are cleared.
    EXPECT_EQ(GetWindowProcedure(&window), nullptr);
    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(hook.HookSlot(&window, false), -1);
    EXPECT_EQ(hook.Record(0).BeforeCount, 0);

    PlainWidget third;
    EXPECT_EQ(hook.HookWindow(&third), 0) << "the freed slot is taken first";
    EXPECT_EQ(hook.HookWindow(&window), 2) << "no free slot: the table grows by one";
    EXPECT_EQ(hook.SlotCount(), 3);

    hook.UnhookAll();
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&second), static_cast<QWidget*>(&third)})
        EXPECT_EQ(GetWindowProcedure(w), nullptr);
    EXPECT_EQ(hook.SlotCount(), 3) << "the table never shrinks";
}

TEST_F(WindowHookTest, AWindowThatIsNotHookedIsASubscriptError)
{
    // With nothing hooked, UnhookAll raises nothing, while AddHookMsg on an unhooked window raises
    // SubscriptOutOfRange; unhooking twice or deleting from an unhooked window raises too.
    EXPECT_NO_THROW(hook.UnhookAll());
    try {
        hook.AddHookMsg(&window, WM_PING, WindowHook::Before);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::SubscriptOutOfRange);
    }
    hook.HookWindow(&window);
    hook.UnhookWindow(&window);
    EXPECT_THROW(hook.UnhookWindow(&window), RuntimeError);
    EXPECT_THROW(hook.DelHookMsg(&window, WM_PING, WindowHook::After), RuntimeError);
}

TEST_F(WindowHookTest, UnhookingFromInsideACallbackLetsTheMessageFinish)
{
    hook.HookWindow(&window);
    hook.AddHookMsg(&window, WM_PING, WindowHook::BeforeAndAfter);
    // The before pass unhooks the very window it is serving; the message still reaches the widget
    // and returns 42, and no later message calls back.
    owner.script = [&](bool bBefore, auto&, auto&, QWidget*& hWnd, auto&, auto&, auto&) {
        if (bBefore)
            hook.UnhookWindow(hWnd);
    };

    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    EXPECT_EQ(owner.calls.size(), 1u) << "an unhooked stub makes no after-pass call";
    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST(WindowHookChain, TwoOwnersOnOneWindowMayUnhookInEitherOrder)
{
    PlainWidget window;
    RecordingOwner first, second;
    WindowHook older(&first);
    auto newer = std::make_unique<WindowHook>(&second);
    // Two hooks with different owners chain on one window, each owner called once per WM_PING;
    // unhooking the older first leaves the newer working.
    older.HookWindow(&window);
    older.AddHookMsg(&window, WM_PING, WindowHook::Before);
    newer->HookWindow(&window);
    newer->AddHookMsg(&window, WM_PING, WindowHook::Before);

    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);

    older.UnhookWindow(&window);
    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 2u) << "the newer hook keeps working";

    newer.reset();  // a hook that goes unhooks its windows
    EXPECT_EQ(GetWindowProcedure(&window), nullptr);
    EXPECT_EQ(SendMessage(&window, WM_PING, 0, 0), 42);
}

TEST(WindowHookChain, AWindowDestroyedWhileHookedIsForgotten)
{
    RecordingOwner owner;
    WindowHook hook(&owner);
    auto parent = std::make_unique<QWidget>();
    QWidget* gone = new PlainWidget;
    gone->setParent(parent.get());
    hook.HookWindow(gone);
    hook.AddHookMsg(gone, WindowHook::AllMessages, WindowHook::After);
    // Destroying the parent destroys the hooked child; the hook forgets it, so unhooking that
    // address raises nothing and a search for nullptr finds its slot, 0, empty again.
    parent.reset();
    EXPECT_NO_THROW(hook.UnhookWindow(gone));
    EXPECT_EQ(hook.HookSlot(nullptr, true), 0);
}

}  // namespace
