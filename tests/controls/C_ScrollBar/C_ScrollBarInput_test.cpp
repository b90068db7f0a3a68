#include "FaderFixture.h"

#include "controls/common/HandCursor.h"

#include <QCursor>

#include <climits>

namespace {

using C_ScrollBarInput = FaderFixture;

TEST_F(C_ScrollBarInput, PointerOnTheThumbCapturesTheMouseAndTakesTheFocus)
{
    ASSERT_EQ(fader->ThumbY(), 65);
    Hover(QPoint(50, 58));  // just above the hover box (59..71)
    EXPECT_FALSE(fader->MouseOver());
    EXPECT_EQ(mouseIns, 0);

    Hover(QPoint(33, 59));  // its top-left corner
    EXPECT_TRUE(fader->MouseOver());
    EXPECT_TRUE(fader->KeyArmed());
    EXPECT_EQ(mouseIns, 1);
    EXPECT_EQ(QWidget::mouseGrabber(), fader);
    EXPECT_EQ(fader->cursor().shape(), HandCursor().shape());
    EXPECT_TRUE(fader->hasFocus());

    Hover(QPoint(69, 71));  // still inside: no second MouseIn
    EXPECT_EQ(mouseIns, 1);

    // The capture brings the move that leaves the control back to the fader.
    QTest::mouseMove(&host, QPoint(190, 150));
    EXPECT_FALSE(fader->MouseOver());
    EXPECT_FALSE(fader->KeyArmed());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(fader->testAttribute(Qt::WA_SetCursor));

    HoverThumb();
    EXPECT_EQ(mouseIns, 2);
}

TEST_F(C_ScrollBarInput, DragFollowsThePointerRowAcrossTheWholeTravel)
{
    ASSERT_EQ(fader->MaxValue(), 10);
    HoverThumb();
    Press(QPoint(50, 65));
    EXPECT_TRUE(fader->Dragging());
    EXPECT_EQ(fader->Value(), 5);  // a press alone moves nothing

    DragMove(36);
    EXPECT_EQ(fader->Value(), 10);
    EXPECT_EQ(fader->ValueTip(), "10");
    EXPECT_EQ(fader->ThumbY(), 36);
    DragMove(94);
    EXPECT_EQ(fader->Value(), 0);
    DragMove(99);  // lower still, inside the control
    EXPECT_EQ(fader->Value(), 0);
    DragMove(20);  // above the track
    EXPECT_EQ(fader->Value(), 10);
    EXPECT_EQ(ScrolledValues(), (std::vector<int>{10, 0, 10}));
}

TEST_F(C_ScrollBarInput, ScrollReportsEachNewValueOnceAfterTheLooksFollow)
{
    HoverThumb();
    Press(QPoint(50, 65));
    for (int y : {59, 60, 58, 61, 65, 64})  // 59..61 all round to 6, 64..65 to 5
        DragMove(y);

    ASSERT_EQ(ScrolledValues(), (std::vector<int>{6, 5}));
    // The handler sees the new value, its text and the thumb already moved,
    // and the previously reported value still in LastScrollValue.
    EXPECT_EQ(scrolls[0].tip, "6");
    EXPECT_EQ(scrolls[0].thumbY, 59);
    EXPECT_EQ(scrolls[0].lastScrollValue, 5);
    EXPECT_EQ(scrolls[1].lastScrollValue, 6);
    EXPECT_EQ(fader->LastScrollValue(), 5);
}

TEST_F(C_ScrollBarInput, DragBackToTheStartingValueIsReported)
{
    HoverThumb();
    Press(QPoint(50, 65));
    DragMove(36);
    Release(QPoint(50, 36));
    EXPECT_FALSE(fader->Dragging());

    HoverThumb();
    Press(QPoint(50, 36));
    DragMove(37);  // same value as at the press: nothing to report
    DragMove(65);
    EXPECT_EQ(ScrolledValues(), (std::vector<int>{10, 5}));
}

TEST_F(C_ScrollBarInput, DragAboveTheTrackOfAHugeRangeReachesItsTop)
{
    fader->setMaxValue(INT_MAX);
    HoverThumb();
    Press(QPoint(50, fader->ThumbY()));
    DragMove(0);  // far more steps above the top than a 32-bit value holds
    EXPECT_EQ(fader->Value(), INT_MAX);
    DragMove(99);
    EXPECT_EQ(fader->Value(), 0);
}

TEST_F(C_ScrollBarInput, RangeChangesDuringADragTakeEffectAtTheNextMove)
{
    HoverThumb();
    Press(QPoint(50, 65));
    fader->setMaxValue(20);
    DragMove(36);
    EXPECT_EQ(fader->Value(), 20);
    fader->setMaxValuePreview(0);
    DragMove(40);
    EXPECT_EQ(fader->Value(), 0);
    EXPECT_TRUE(fader->Dragging());
    Release(QPoint(50, 40));
    EXPECT_FALSE(fader->Dragging());
}

TEST_F(C_ScrollBarInput, PressesOffTheThumbOrWhileDisabledStartNoDrag)
{
    Hover(QPoint(50, 40));
    Press(QPoint(50, 40));
    EXPECT_FALSE(fader->Dragging());
    DragMove(36);
    Release(QPoint(50, 36));

    Hover(QPoint(20, 65));  // on the thumb's row, left of the track
    Press(QPoint(20, 65));
    DragMove(36);
    Release(QPoint(20, 36));

    HoverThumb();
    fader->setEnabled(false);
    Press(QPoint(50, 65));
    EXPECT_FALSE(fader->Dragging());
    DragMove(36);
    Release(QPoint(50, 36));

    EXPECT_EQ(fader->Value(), 5);
    EXPECT_TRUE(scrolls.empty());
    EXPECT_TRUE(fader->isEnabled());  // the window itself stays enabled
}

TEST_F(C_ScrollBarInput, DisabledFaderIgnoresMovesAndKeepsItsHover)
{
    HoverThumb();
    Press(QPoint(50, 65));
    fader->setEnabled(false);  // what the container does while it sends
    DragMove(36);
    EXPECT_EQ(fader->Value(), 5);
    EXPECT_TRUE(fader->MouseOver());
    Release(QPoint(50, 36));
    EXPECT_FALSE(fader->Dragging());  // the release ends the drag all the same
    fader->setEnabled(true);
    DragMove(36);
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(C_ScrollBarInput, LeavingTheDragBandEndsTheDrag)
{
    HoverThumb();
    Press(QPoint(50, 65));
    DragMove(101);  // below the control
    EXPECT_FALSE(fader->Dragging());
    DragMove(36);
    EXPECT_EQ(fader->Value(), 5);

    Release(QPoint(50, 36));
    HoverThumb();
    Press(QPoint(50, 65));
    DragMove(60, 70);  // right of the band
    EXPECT_FALSE(fader->Dragging());
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(C_ScrollBarInput, FastDragLosesTheHoverButKeepsGoing)
{
    HoverThumb();
    Press(QPoint(50, 65));
    DragMove(36);  // the pointer jumps off the old thumb row before the thumb follows
    EXPECT_TRUE(fader->Dragging());
    EXPECT_FALSE(fader->MouseOver());
    DragMove(37);  // meets the thumb again
    EXPECT_TRUE(fader->MouseOver());
    EXPECT_EQ(mouseIns, 2);
    EXPECT_EQ(fader->Value(), 10);
}

TEST_F(C_ScrollBarInput, ArrowsStepTheValueAndKeepThePointerOnTheThumb)
{
    HoverThumb();
    QTest::keyClick(fader, Qt::Key_Up);
    ASSERT_EQ(ScrolledValues(), (std::vector<int>{6}));
    EXPECT_EQ(scrolls[0].tip, "6");
    EXPECT_EQ(fader->ThumbY(), 59);
    EXPECT_EQ(QCursor::pos().y(), fader->mapToGlobal(QPoint(0, 0)).y() + 59);
    EXPECT_EQ(fader->LastScrollValue(), 0);  // keys leave it alone

    // The pointer's move onto the new row keeps the hover, and with it the keys.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fader->MouseOver());
    QTest::keyClick(fader, Qt::Key_Down);
    QCoreApplication::processEvents();
    QTest::keyClick(fader, Qt::Key_Down);
    EXPECT_EQ(ScrolledValues(), (std::vector<int>{6, 5, 4}));
    EXPECT_EQ(QCursor::pos().y(), fader->mapToGlobal(QPoint(0, 0)).y() + fader->ThumbY());
}

TEST_F(C_ScrollBarInput, ArrowsAtTheEndsDoNothing)
{
    fader->setValue(10);
    HoverThumb();
    QTest::keyClick(fader, Qt::Key_Up);
    EXPECT_EQ(fader->Value(), 10);

    fader->setValue(0);
    HoverThumb();
    QTest::keyClick(fader, Qt::Key_Down);
    EXPECT_EQ(fader->Value(), 0);
    EXPECT_TRUE(scrolls.empty());
    EXPECT_TRUE(host.keys.empty());
}

TEST_F(C_ScrollBarInput, KeysAreSwallowedUnlessThePointerRestsOnTheThumb)
{
    fader->setFocus();
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_A, Qt::Key_Return})
        QTest::keyClick(fader, Qt::Key(key));
    EXPECT_EQ(fader->Value(), 5);
    EXPECT_TRUE(host.keys.empty());

    HoverThumb();
    fader->setEnabled(false);
    QTest::keyClick(fader, Qt::Key_Up);
    QTest::keyClick(fader, Qt::Key_A);
    EXPECT_TRUE(host.keys.empty());

    // Armed, the fader answers the arrows and passes every other key on.
    fader->setEnabled(true);
    QTest::keyClick(fader, Qt::Key_A);
    EXPECT_EQ(host.keys, std::vector<int>{Qt::Key_A});
    EXPECT_EQ(fader->Value(), 5);
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(C_ScrollBarInput, FocusLossEndsDragAndHover)
{
    HoverThumb();
    Press(QPoint(50, 65));
    ASSERT_TRUE(fader->hasFocus());
    other->setFocus();
    EXPECT_FALSE(fader->Dragging());
    EXPECT_FALSE(fader->MouseOver());
    EXPECT_FALSE(fader->KeyArmed());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    DragMove(80);
    EXPECT_EQ(fader->Value(), 5);
}

TEST_F(C_ScrollBarInput, HidingTheFaderLetsGoOfTheMouse)
{
    HoverThumb();
    ASSERT_EQ(QWidget::mouseGrabber(), fader);
    fader->hide();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(fader->MouseOver());
}

// The container's handler may take long; it disables the fader meanwhile and
// re-enables it on return, and its own processing of events must not bring in
// a second report.
class SlowHandler : public FaderFixture {
protected:
    void OnScroll() override
    {
        FaderFixture::OnScroll();
        fader->setEnabled(false);
        QTest::mouseMove(fader, QPoint(50, 90));  // arrives during the wait
        fader->setEnabled(true);
    }
};

TEST_F(SlowHandler, MovesDuringTheHandlerAreIgnored)
{
    HoverThumb();
    Press(QPoint(50, 65));
    DragMove(36);
    EXPECT_EQ(ScrolledValues(), std::vector<int>{10});
    EXPECT_EQ(fader->Value(), 10);
    EXPECT_EQ(fader->LastScrollValue(), 10);
}

}  // namespace
