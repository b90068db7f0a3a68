/*
 * Tests TrackMouseEvent on a 40×30 child inside a shown 200×200 window. A TME_LEAVE request should
 * give the child one WM_MOUSELEAVE, delivered as a WindowMessageEvent, once the pointer is outside
 * it. The child counts these messages in `leaves`. Each test moves the pointer with QTest, then
 * runs the event loop so the message can arrive.
 */
#include "platform/TrackMouseEvent.h"
#include "platform/WindowMessage.h"
#include "support/EventLoop.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class LeaveCounter : public QWidget {
public:
    using QWidget::QWidget;
    int leaves = 0;

protected:
    bool event(QEvent* e) override
    {
        // Only WM_MOUSELEAVE is counted and consumed. Every other event, including other window
        // messages, goes on to QWidget.
        if (e->type() == WindowMessageEvent::EventType()
            && static_cast<WindowMessageEvent*>(e)->message.uMsg == WM_MOUSELEAVE) {
            ++leaves;
            return true;
        }
        return QWidget::event(e);
    }
};

class TrackMouseEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        top.resize(200, 200);
        child.setGeometry(50, 50, 40, 30);
        top.setMouseTracking(true);
        child.setMouseTracking(true);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    }

    bool Request(quint32 flags = TME_LEAVE)
    {
        TRACKMOUSEEVENT request;
        request.dwFlags = flags;
        request.hwndTrack = &child;
        return TrackMouseEvent(&request);
    }

    QWidget top;
    LeaveCounter child{&top};
};

TEST_F(TrackMouseEventTest, OneLeaveAfterEachRequest)
{
    QTest::mouseMove(&child, QPoint(10, 10));
    ASSERT_TRUE(child.underMouse());
    ASSERT_TRUE(Request());
    RunEventsFor(20);
    EXPECT_EQ(child.leaves, 0) << "the pointer is still inside";

    // The child spans x 50 to 90 and y 50 to 80 in `top`, so the point (150,150) is outside it.
    QTest::mouseMove(&top, QPoint(150, 150));
    EXPECT_TRUE(RunEventsUntil([&] { return child.leaves == 1; }, 1000));

    QTest::mouseMove(&child, QPoint(5, 5));
    QTest::mouseMove(&top, QPoint(150, 150));
    RunEventsFor(20);
    // A request yields a single leave. Re-entering and leaving the child without a new request
    // sends nothing more.
    EXPECT_EQ(child.leaves, 1) << "the request was spent";
}

TEST_F(TrackMouseEventTest, ARequestWithThePointerOutsideIsAnsweredAtOnce)
{
    QTest::mouseMove(&top, QPoint(150, 150));
    ASSERT_TRUE(Request());
    EXPECT_TRUE(RunEventsUntil([&] { return child.leaves == 1; }, 1000));
}

TEST_F(TrackMouseEventTest, ACancelledRequestSendsNothing)
{
    QTest::mouseMove(&child, QPoint(10, 10));
    ASSERT_TRUE(Request());
    // Sending TME_CANCEL together with TME_LEAVE withdraws the pending request for the same
    // window.
    ASSERT_TRUE(Request(TME_LEAVE | TME_CANCEL));
    QTest::mouseMove(&top, QPoint(150, 150));
    RunEventsFor(20);
    EXPECT_EQ(child.leaves, 0);
}

TEST_F(TrackMouseEventTest, ABadRecordIsRefused)
{
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    EXPECT_FALSE(TrackMouseEvent(&request)) << "no window";
    request.hwndTrack = &child;
    // The window is now set, so the refusal here comes from the cbSize of 16 alone.
    request.cbSize = 16;
    EXPECT_FALSE(TrackMouseEvent(&request)) << "wrong size";
    EXPECT_FALSE(TrackMouseEvent(nullptr));
}

}  // namespace
