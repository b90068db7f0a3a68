/*
 * Tests the main window's own frame: the lowercase w key that opens a single ownerless log window,
 * and dragging the frameless window by bare skin or an open label. It also checks how both behave
 * during a hold or while a command waits for its reply. Drag tests replace `GetCursorPos` with the
 * fixture's `pointer`, so the window moves by the pointer's travel on the screen, not by event
 * positions. `BareSpot` and `OnOpenLabel` find points where the press reaches the window itself.
 * `FrameDuringAWait` adds a linked processor to show that sending controls stay held while the log
 * key and a drag still work.
 */
#include "controls/C_Button/C_Button.h"
#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_ComboBox/ComboList.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_Option/C_Option.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "link/CommIndicator.h"
#include "link/Protocol.h"
#include "mainwindow/TextBox.h"
#include "support/EventLoop.h"
#include "tests/mainwindow/LinkedMainFrmFixture.h"
#include "tests/mainwindow/MainFrmFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// A spot of the window where no control and no label lies.
QPoint BareSpot(const MainFrm& frm, QPoint near = {})
{
    // Scans every third pixel, starting each row at `near.x()`, so the area left of `near` is
    // never searched; the first point with no child wins.
    for (int y = near.y(); y < frm.height(); y += 3)
        for (int x = near.x(); x < frm.width(); x += 3)
            if (!frm.childAt(x, y))
                return {x, y};
    // The test is marked failed, and (0, 0) is returned as the spot.
    ADD_FAILURE() << "no bare spot on the window";
    return {};
}

class LogKey : public MainFrmFixture {};

}  // namespace

TEST_P(LogKey, LowerCaseWOpensOneLogWindowAndUpperCaseDoesNothing)
{
    // Neither the upper case W nor Alt+w counts as the log key.
    QTest::keyClick(frm.get(), 'W', Qt::ShiftModifier);
    EXPECT_EQ(frm->LogWindow(), nullptr);
    QTest::keyClick(frm.get(), 'w', Qt::AltModifier);
    EXPECT_EQ(frm->LogWindow(), nullptr);

    QTest::keyClick(frm.get(), 'w');
    QPointer<CommIndicator> log = frm->LogWindow();
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->isVisible());
    // The log window has no parent widget, so it does not close or hide with the main window.
    EXPECT_EQ(log->parentWidget(), nullptr);  // no owner
    EXPECT_TRUE(frm->Link.Log.CommLogShown);

    QTest::keyClick(frm.get(), 'w');
    // A second w reuses the same window rather than opening another.
    EXPECT_EQ(frm->LogWindow(), log.data());
    int logWindows = 0;
    // Counting the top-level log windows proves the second press made no hidden duplicate.
    for (QWidget* w : QApplication::topLevelWidgets())
        logWindows += qobject_cast<CommIndicator*>(w) ? 1 : 0;
    EXPECT_EQ(logWindows, 1);
}

TEST_P(LogKey, TheWindowSeesWWhicheverControlHasIt)
{
    const std::vector<std::pair<const char*, QWidget*>> targets = {
        {"fader", frm->C_ScrollBar7[0]}, {"channel fader", frm->C_ScrollBar4[1]}, {"preset list", frm->C_ComboBox1},
        {"spin bar", frm->VScroll1[2]},  {"text box", frm->Text1[0]},
    };
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        // Deleting the previous window makes each target open a fresh one; when none is open this
        // deletes a null pointer, which does nothing.
        delete frm->LogWindow();
        target->setFocus();
        QTest::keyClick(target, 'w');
    // Each control passes w on to the window rather than consuming it.
    ASSERT_NE(frm->LogWindow(), nullptr);
        EXPECT_TRUE(frm->LogWindow()->isVisible());
    }
}

TEST_P(LogKey, WTypedInAChannelBoxReachesTheBoxWhichDiscardsIt)
{
    TextBox* box = frm->Text1[3];
    const QString before = box->text();
    int seen = 0;
    // Counts how often the box's `KeyPress` signal fires for the key.
    QObject::connect(box, &TextBox::KeyPress, [&](int&) { ++seen; });
    box->setFocus();
    QTest::keyClick(box, 'w');
    EXPECT_NE(frm->LogWindow(), nullptr);
    EXPECT_EQ(seen, 1);
    // The box sees the w once but keeps its text.
    EXPECT_EQ(box->text(), before);
}

TEST_P(LogKey, AClosedLogWindowComesBackWithTheKeptText)
{
    QTest::keyClick(frm.get(), 'w');
    QPointer<CommIndicator> first = frm->LogWindow();
    ASSERT_TRUE(first);
    // Text appended to the link's log while the window is open must survive the window.
    frm->Link.Log.Append(QStringLiteral("entry while open"));
    first->close();
    ASSERT_TRUE(RunEventsUntil([&] { return first.isNull(); }));  // it deletes itself
    // Closing the window clears the log's shown flag.
    EXPECT_FALSE(frm->Link.Log.CommLogShown);

    QTest::keyClick(frm.get(), 'w');
    CommIndicator* second = frm->LogWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(frm->Link.Log.CommLogShown);
    // The kept text reaches the new window through the event loop, so the test waits for it.
    ASSERT_TRUE(RunEventsUntil([&] { return second->Text1->toPlainText().contains("entry while open"); }));
}

// A held window takes no key; once the hold is over, w typed into the
// window finds it again.
TEST_P(LogKey, NoKeyReachesTheLogWhileTheWindowIsHeld)
{
    frm->activateWindow();
    // Keys sent to the window handle reach the focus widget only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    frm->C_ComboBox1->setFocus();
    {
        // The hold lasts for this block and ends when `held` leaves scope.
        WindowHeld held(frm->Hold, frm->Link);
        QTest::keyClick(frm->windowHandle(), 'w');
        EXPECT_EQ(frm->LogWindow(), nullptr);
    }
    // The hold hands the focus back to the control that had it.
    EXPECT_EQ(QApplication::focusWidget(), frm->C_ComboBox1);
    QTest::keyClick(frm->windowHandle(), 'w');
    EXPECT_NE(frm->LogWindow(), nullptr);
}

INSTANTIATE_FOR_BOTH_LAYOUTS(LogKey);

// --- Dragging by the bare skin -----------------------------------------------

namespace {

class Drag : public MainFrmFixture {
protected:
    void SetUp() override
    {
        MainFrmFixture::SetUp();
        // The window reads the pointer through this hook, so tests set the screen position
        // directly.
        frm->GetCursorPos = [this] { return pointer; };
        frm->move(100, 80);
        // Some platforms ignore move requests, and the drag checks would then mean nothing.
        ASSERT_EQ(frm->pos(), QPoint(100, 80)) << "windows cannot be placed on this platform";
        // A bare spot near the centre, away from the frame's edges.
        spot = BareSpot(*frm, {frm->width() / 2, frm->height() / 2});
    }

    // The pointer moves on the screen; the window hears of it at `at`, its own pixels.
    void MoveTo(QPoint screen, QPoint at)
    {
        pointer = screen;
        QTest::mouseMove(frm.get(), at);
    }

    void SetAllFaces(int state)
    {
        for (C_Button* b : frm->C_Button1)
            b->setState(state);
    }
    std::vector<int> Faces() const
    {
        std::vector<int> faces;
        for (const C_Button* b : frm->C_Button1)
            faces.push_back(b->Faces().Visible() - 3 * b->ButtonIndex());
        return faces;
    }

    // The centre of a label with nothing but skin beneath it; (-1, -1) for none.
    QPoint OnOpenLabel() const
    {
        // If several labels qualify, the last one found is returned.
        QPoint onLabel(-1, -1);
        for (QLabel* label : frm->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QPoint center = label->mapTo(frm.get(), label->rect().center());
            // A visible label that `childAt` does not report at its centre lets the press there
            // reach the window itself.
            if (label->isVisible() && !frm->childAt(center))
                onLabel = center;
        }
        return onLabel;
    }

    // The pointer's screen position that `GetCursorPos` reports.
    QPoint pointer{500, 400};
    QPoint spot;
};

}  // namespace

TEST_P(Drag, TheWindowFollowsThePointerWithEitherButton)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        const QPoint start = frm->pos();
        // Resetting the pointer makes both rounds start from (500, 400), even though the window
        // has moved.
        pointer = {500, 400};
        QTest::mousePress(frm.get(), button, {}, spot);
        EXPECT_TRUE(frm->Dragging);
        // The drag start is the pointer's screen position at the press.
        EXPECT_EQ(frm->DragStart, QPoint(500, 400));

        // The pointer's travel on the screen counts, not where the window says it is.
        MoveTo({530, 390}, spot + QPoint(1, 0));
        // Moving from (500, 400) to (530, 390) moves the window by (30, −10).
        EXPECT_EQ(frm->pos(), start + QPoint(30, -10));
        MoveTo({520, 450}, spot + QPoint(2, 0));
        EXPECT_EQ(frm->pos(), start + QPoint(20, 50));
        // The start advances with each move, so the next step counts from (530, 390): (−10, 60),
        // for (20, 50) in total.
        EXPECT_EQ(frm->DragStart, QPoint(520, 450));

        QTest::mouseRelease(frm.get(), button, {}, spot);
        EXPECT_FALSE(frm->Dragging);
        MoveTo({700, 700}, spot);
        // After the release, pointer moves no longer move the window.
        EXPECT_EQ(frm->pos(), start + QPoint(20, 50));
    }
}

TEST_P(Drag, AMoveOverTheBareWindowResetsTheButtonsFacesButMovesNothing)
{
    SetAllFaces(2);
    const QPoint start = frm->pos();
    // A move with no button held resets every button's face to its base and leaves the window in
    // place.
    MoveTo({600, 600}, spot);
    EXPECT_EQ(frm->pos(), start);
    EXPECT_EQ(Faces(), std::vector<int>(4, 0));
}

TEST_P(Drag, AMaximisedWindowIgnoresMovesEntirely)
{
    QTest::mousePress(frm.get(), Qt::LeftButton, {}, spot);
    // Maximised after the press, so a drag would already have started if one could.
    frm->setWindowState(Qt::WindowMaximized);
    SetAllFaces(1);
    const QPoint start = frm->pos();
    MoveTo({650, 420}, spot + QPoint(1, 1));
    EXPECT_EQ(frm->pos(), start);
    // The faces keep state 1, so a maximised window does not even reset them.
    EXPECT_EQ(Faces(), std::vector<int>(4, 1));
    QTest::mouseRelease(frm.get(), Qt::LeftButton, {}, spot);
}

TEST_P(Drag, APressOnAControlDoesNotDragTheWindow)
{
    // The percentage bar leaves presses alone; the window still must not take them.
    C_ProgressBar* bar = frm->C_ProgressBar1;
    // The centre of the progress bar in window coordinates.
    const QPoint onBar = bar->mapTo(frm.get(), bar->rect().center());
    QTest::mousePress(frm.get(), Qt::LeftButton, {}, onBar);
    EXPECT_FALSE(frm->Dragging);
    const QPoint start = frm->pos();
    MoveTo({560, 460}, onBar + QPoint(1, 0));
    EXPECT_EQ(frm->pos(), start);
    QTest::mouseRelease(frm.get(), Qt::LeftButton, {}, onBar);
}

// A hold leaves the window enabled for the sake of its dialogs; the window
// must still start nothing, by the bare skin or by a caption.
TEST_P(Drag, AHeldWindowStartsNoDrag)
{
    const QPoint onLabel = OnOpenLabel();
    ASSERT_NE(onLabel, QPoint(-1, -1)) << "no label lies open on the window";
    for (const QPoint at : {spot, onLabel}) {
        WindowHeld held(frm->Hold, frm->Link);
        const QPoint start = frm->pos();
        QTest::mousePress(frm.get(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(frm->Dragging);
        // `pointer` is not reset, so the second round starts where the first left it; only the
        // window's own position is compared.
        MoveTo(pointer + QPoint(30, 20), at + QPoint(1, 0));
        QTest::mouseRelease(frm.get(), Qt::LeftButton, {}, at + QPoint(1, 0));
        EXPECT_EQ(frm->pos(), start);
    }
}

TEST_P(Drag, ALabelIsPartOfTheSkin)
{
    const QPoint onLabel = OnOpenLabel();
    ASSERT_NE(onLabel, QPoint(-1, -1)) << "no label lies open on the window";
    const QPoint start = frm->pos();
    QTest::mousePress(frm.get(), Qt::LeftButton, {}, onLabel);
    // Pointer travel of (10, 15) from (500, 400).
    MoveTo({510, 415}, onLabel + QPoint(1, 0));
    QTest::mouseRelease(frm.get(), Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(frm->pos(), start + QPoint(10, 15));
}

TEST_P(Drag, AControlUnderTheEdgeOfALabelTakesThePress)
{
    // The caption's box reaches over the top of the switch below it.
    frm->C_Option1_Click(1);
    const QRect flag(frm->C_FlagBar2->mapTo(frm.get(), QPoint(0, 0)), frm->C_FlagBar2->size());
    const QRect label(frm->Label3->mapTo(frm.get(), QPoint(0, 0)), frm->Label3->size());
    const QRect both = flag & label;
    ASSERT_FALSE(both.isEmpty());
    int clicks = 0;
    QObject::connect(frm->C_FlagBar2, &C_FlagBar::Click, [&clicks] { ++clicks; });
    // 8 px inside the switch's right edge, at a height the caption's box also covers.
    const QPoint at(flag.right() - 8, both.center().y());
    // Sent through the window handle, so Qt's own hit test picks the receiving widget.
    QTest::mousePress(frm->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(frm->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(frm->Dragging);
}

// Neither a page button nor the bare skin takes the focus from an open preset
// list, and no window manager need be there to close it.
TEST_P(Drag, APressOnAPageButtonOrTheBareSkinClosesAnOpenPresetListAndDoesItsWork)
{
    C_ComboBox* list = frm->C_ComboBox1;
    const QPoint pageButton = frm->C_Option1[1]->mapTo(frm.get(), frm->C_Option1[1]->rect().center());
    for (const QPoint at : {pageButton, spot}) {
        SCOPED_TRACE(at == spot ? "bare skin" : "page button");
        // A click near the list's top left opens its drop-down.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, 8));
        ASSERT_TRUE(list->ListOpen());
        const QPoint start = frm->pos();
        // Sent to the window handle as the window system would deliver it, not to a widget.
        QTest::mousePress(frm->windowHandle(), Qt::LeftButton, {}, at);
        // The press alone closes the list, before the release.
        EXPECT_FALSE(list->ListOpen());
        EXPECT_FALSE(list->List()->isVisible());
        MoveTo(pointer + QPoint(12, 7), at + QPoint(1, 0));
        QTest::mouseRelease(frm->windowHandle(), Qt::LeftButton, {}, at + QPoint(1, 0));
        if (at == spot) {
            // On bare skin the same press also starts a drag, which moves the window by the
            // pointer's (12, 7).
            EXPECT_EQ(frm->pos(), start + QPoint(12, 7));
        } else {
            EXPECT_EQ(frm->pos(), start);
            // On the page button the press still selects the page and moves nothing.
            EXPECT_TRUE(frm->C_Option1[1]->Value());
        }
    }
}

TEST_P(Drag, AReleaseThatNeverCameEndsTheDragAtTheNextMove)
{
    QTest::mousePress(frm.get(), Qt::LeftButton, {}, spot);
    QTest::mouseRelease(frm.get(), Qt::LeftButton, {}, spot);
    // The flag is set by hand after a real press and release, as if the release had been lost.
    frm->Dragging = true;  // as if a message box had taken the release
    const QPoint start = frm->pos();
    pointer = {650, 650};
    // A move with no button held tells the window the drag is over.
    QMouseEvent move(QEvent::MouseMove, spot, frm->mapToGlobal(spot), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frm.get(), &move);
    EXPECT_FALSE(frm->Dragging);
    EXPECT_EQ(frm->pos(), start);
}

INSTANTIATE_FOR_BOTH_LAYOUTS(Drag);

// --- The frame while a command waits ---------------------------------------------

namespace {

// A window linked to the processor emulator, whose replies the tests can delay.
class FrameDuringAWait : public LinkedMainFrm {
protected:
    // A press and release as the window system delivers them, at `at` in the window.
    void ClickAt(QPoint at)
    {
        QTest::mousePress(frm->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(frm->windowHandle(), Qt::LeftButton, {}, at);
    }
    // A control's centre in the window's own coordinates.
    QPoint CentreOf(const QWidget* control) const { return control->mapTo(frm.get(), control->rect().center()); }
};

}  // namespace

// Neither the log key nor a drag by the bare skin sends anything, so a
// command waiting for its reply holds neither back; whatever could send does
// wait.
TEST_P(FrameDuringAWait, TheLogKeyAndADragOfTheBareSkinPassWhileAllThatSendsIsHeld)
{
    QPoint pointer{500, 400};
    // The pointer is read through the hook, as in the Drag tests.
    frm->GetCursorPos = [&pointer] { return pointer; };
    frm->move(100, 80);
    const QPoint spot = BareSpot(*frm, {frm->width() / 2, frm->height() / 2});
    const QPoint start = frm->pos();
    // A focused fader passes the w key on to the window.
    frm->C_ScrollBar7[3]->setFocus();
    int heldClicks = 0;
    // These clicks would each send something; none may fire while the command waits.
    for (C_OptionEx* option : {frm->C_OptionEx2[2], frm->C_OptionEx1[7]})
        QObject::connect(option, &C_OptionEx::Click, [&heldClicks] { ++heldClicks; });
    QObject::connect(frm->C_Button1[0], &C_Button::Click, [&heldClicks] { ++heldClicks; });
    bool waiting = false;

    // A 600 ms reply delay keeps the command waiting while the 100 ms timer fires.
    processor.SetReplyDelay(600);
    QTimer::singleShot(100, frm.get(), [&] {
        waiting = frm->Link.Waiting;
        ClickAt(CentreOf(frm->C_OptionEx2[2]));  // input selection
        ClickAt(CentreOf(frm->C_OptionEx1[7]));  // a key step
        ClickAt(CentreOf(frm->C_Button1[0]));    // READ, lit as the pointer comes onto it
        QTest::keyClick(frm->windowHandle(), 'w');

        QTest::mousePress(frm->windowHandle(), Qt::LeftButton, {}, spot);
        pointer += QPoint(25, -15);
        QTest::mouseMove(frm.get(), spot + QPoint(1, 0));
        QTest::mouseRelease(frm->windowHandle(), Qt::LeftButton, {}, spot + QPoint(1, 0));
    });
    // The command is sent here and returns only when its reply arrives, after the timer's clicks
    // and drag.
    EXPECT_TRUE(frm->SendCommand(Protocol::AcknowledgeReply, 1, Protocol::Operation::LiveWrite,
                                 Protocol::Group::Music, 0, 1, 5));

    // Confirms the clicks, key and drag all came while the reply was awaited.
    EXPECT_TRUE(waiting);
    ASSERT_NE(frm->LogWindow(), nullptr);
    EXPECT_TRUE(frm->LogWindow()->isVisible());
    // The drag still went through: the pointer moved by (25, −15) and so did the window.
    EXPECT_EQ(frm->pos(), start + QPoint(25, -15));
    EXPECT_FALSE(frm->Dragging);
    RunEventsFor(100);
    // The extra wait would reveal any frame that a held click sent late.
    EXPECT_EQ(HexFrames(), QStringList{"CD0200000105"}) << "nothing else went out";
    // No held control fired its Click signal, even after the reply.
    EXPECT_EQ(heldClicks, 0);
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_FOR_BOTH_LAYOUTS(FrameDuringAWait);
