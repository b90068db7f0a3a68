/*
 * Tests the drop-down list of C_ComboBox: where it opens, how it follows the pointer, how a row is
 * chosen, and every way it closes. The DropDown fixture fills six items, selects the first and
 * clears the recorded changes. The ComboBoxHost helpers show the control, press its face, and
 * hover or press the list at a vertical offset. Each Click's index is recorded in clicks. Because
 * the list is its own top-level window, tests whose closing depends on focus or activation wait on
 * the event loop.
 */
#include "ComboBoxHost.h"

#include "controls/C_OptionEx/C_OptionEx.h"
#include "support/EventCounter.h"
#include "support/EventLoop.h"

#include <QMouseEvent>
#include <QScreen>

#include <functional>

namespace {

class DropDown : public ComboBoxHost {
protected:
    void SetUp() override
    {
        ComboBoxHost::SetUp();
        // The six items form rows 0 to 5, and row 5 is the last that hot tracking can reach.
        Fill({"MUSIC1", "MUSIC2", "MUSIC3", "MUSIC4", "MUSIC5", "MUSIC6"});  // a 75-pixel list
        // With TopIndex 0, MUSIC1 is the selection, which several tests expect to survive a close
        // without a choice.
        combo->setTopIndex(0);
        changed.clear();
    }
};

TEST_F(DropDown, PressOpensTheListUnderTheFaceAndShowsThePressedFace)
{
    // Once the press opens the list, it is a top-level window at the control's left, 19 pixels
    // down (the face height), 70 wide and 75 high. The release brings back face Image1 and leaves
    // the list open.
    ShowAt(QPoint(100, 100));
    PressFace();
    EXPECT_TRUE(combo->ListOpen());
    EXPECT_TRUE(combo->List()->isVisible());
    EXPECT_TRUE(combo->List()->isWindow());
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image2);
    EXPECT_EQ(ListRect(), QRect(100, 119, 70, 75));
    EXPECT_EQ(combo->mask().boundingRect(), QRect(0, 0, 71, 22));

    ReleaseFace();
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image1);
    EXPECT_TRUE(combo->List()->isVisible());  // the release leaves the list open
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DropDown, CompactFaceDropsTheListDirectlyUnderIt)
{
    PropertyBag compact;
    // ShowSize selects the compact face, shown as Image4 when pressed; the list then opens 16
    // pixels down instead of 19.
    compact.WriteProperty(QStringLiteral("ShowSize"), true);
    combo->ReadProperties(compact);
    ShowAt(QPoint(100, 100));
    PressFace();
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image4);
    EXPECT_EQ(ListRect(), QRect(100, 116, 70, 75));
}

struct PlacementCase {
    const char* name;
    int controlTop;
    int expectedListTop;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public DropDown, public ::testing::WithParamInterface<PlacementCase> {};

// The offscreen screen is 800 pixels high; the face is 19 and the list 75.
TEST_P(Placement, OpensAboveWhenItsBottomWouldReachTheScreensBottom)
{
    // Guards the screen height that the placement cases are computed from.
    ASSERT_EQ(combo->screen()->geometry().height(), 800);
    ShowAt(QPoint(100, GetParam().controlTop));
    PressFace();
    EXPECT_EQ(ListRect().top(), GetParam().expectedListTop);
    EXPECT_EQ(ListRect().left(), 100);
}

// With a 19-pixel face and a 75-pixel list: at top 705 the list ends at 705 + 19 + 75 = 799, one
// pixel short of 800, so it opens below at 724; at 706 it would end on 800, so it opens above at
// 706 - 75 = 631.
INSTANTIATE_TEST_SUITE_P(
    C_ComboBox, Placement,
    ::testing::Values(PlacementCase{"one_pixel_to_spare_opens_below", 705, 705 + 19},
                      PlacementCase{"bottom_on_the_edge_opens_above", 706, 706 - 75},
                      PlacementCase{"past_the_edge_opens_above", 720, 720 - 75}),
    [](const auto& info) { return std::string(info.param.name); });

// Hovering moves TopIndex to row 2 while the list is open; closing from the face puts it back to 0
// and raises no Click.
TEST_F(DropDown, ASecondPressOnTheFaceClosesWithoutChoosing)
{
    ShowAt();
    ClickFace();
    HoverList(30);  // row 2 lights up
    ASSERT_TRUE(combo->ListOpen());
    EXPECT_EQ(combo->TopIndex(), 2);
    ClickFace();
    EXPECT_FALSE(combo->ListOpen());
    EXPECT_FALSE(combo->List()->isVisible());
    EXPECT_TRUE(clicks.empty());
    // Only a press on a row chooses: the selection stays with the caption.
    EXPECT_EQ(combo->TopIndex(), 0);
    EXPECT_EQ(combo->Caption(), QStringLiteral("MUSIC1"));
}

// Rows are 12 pixels high, so y = 5 lands on row 0, 12 on row 1 and 71 on row 5 (71 / 12 = 5). At
// 73 the pointer is inside the list but past the last row, and tracking stays on row 5.
TEST_F(DropDown, HotTrackingFollowsThePointerAndStopsAtTheLastRow)
{
    ShowAt();
    ClickFace();
    HoverList(5);
    EXPECT_EQ(combo->TopIndex(), 0);
    HoverList(12);  // rows are 12 pixels high
    EXPECT_EQ(combo->TopIndex(), 1);
    HoverList(71);
    EXPECT_EQ(combo->TopIndex(), 5);
    HoverList(73);  // below the last row, inside the list
    EXPECT_EQ(combo->TopIndex(), 5);
    EXPECT_EQ(combo->Caption(), QStringLiteral("MUSIC1"));  // hovering is not choosing
    EXPECT_TRUE(combo->List()->isVisible());
    EXPECT_TRUE(clicks.empty());
}

// A press at y = 40 chooses row 3 (40 / 12), so the caption becomes MUSIC4. The handler already
// sees the list closed, and the focus stays on the control.
TEST_F(DropDown, PressingARowChoosesItClosesAndRaisesClick)
{
    ShowAt();
    int captionSeenByHandler = -1;
    QString caption;
    QObject::connect(combo, &C_ComboBox::Click, [&](int&) {
        captionSeenByHandler = combo->ListOpen() ? 0 : 1;
        caption = combo->Caption();
    });
    ClickFace();
    HoverList(40);
    PressList(40);
    EXPECT_EQ(clicks, std::vector<int>{3});
    EXPECT_EQ(captionSeenByHandler, 1);  // closed before the handler runs
    EXPECT_EQ(caption, QStringLiteral("MUSIC4"));
    EXPECT_FALSE(combo->List()->isVisible());
    EXPECT_EQ(combo->TopIndex(), 3);
    EXPECT_EQ(combo->mask().boundingRect(), QRect(0, 0, 71, 20));
    EXPECT_TRUE(combo->hasFocus());  // the list never took it
}

TEST_F(DropDown, ChoosingTheChosenItemRaisesClickAgain)
{
    ShowAt();
    for (int round = 0; round < 2; ++round) {
        ClickFace();
        // Pressing row 1 (y = 15) without hovering first raises Click both times, even though the
        // second time the row is already selected.
        PressList(15);  // the press itself picks the row under it
    }
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(combo->Caption(), QStringLiteral("MUSIC2"));
}

TEST_F(DropDown, FocusGoingElsewhereClosesTheList)
{
    ShowAt();
    ClickFace();
    ASSERT_TRUE(combo->hasFocus());
    HoverList(50);
    // Whatever the platform does with the list window, the control keeps the focus.
    ASSERT_TRUE(RunEventsUntil([&] { return combo->hasFocus() && combo->ListOpen(); }, 1000));
    // The click on another control moves the focus, and that alone must close the list without a
    // choice; the waits allow for the focus change arriving later.
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(RunEventsUntil([&] { return !combo->List()->isVisible(); }, 1000));
    EXPECT_FALSE(combo->ListOpen());
    EXPECT_EQ(combo->TopIndex(), 0);
    EXPECT_TRUE(clicks.empty());
}

// Where a press lands; none of these takes the focus or the activation
// from the control, so only the press itself can close the list.
struct OutsidePress {
    const char* name;
    std::function<QWidget*(QWidget& window, QWidget& elsewhere)> target;
};

void PrintTo(const OutsidePress& c, std::ostream* os) { *os << c.name; }

class PressElsewhere : public DropDown, public ::testing::WithParamInterface<OutsidePress> {};

// A press outside the list closes it and still reaches the widget it hit exactly once, whether
// that is a child control, the bare window or another top-level window. The option's Click on
// release shows that the press was not swallowed.
TEST_P(PressElsewhere, ClosesTheListAndStillReachesWhatItPressed)
{
    auto* option = new C_OptionEx(window.get());
    option->move(200, 120);
    int optionClicks = 0;
    QObject::connect(option, &C_OptionEx::Click, [&] { ++optionClicks; });
    QWidget elsewhere(nullptr, Qt::FramelessWindowHint);
    elsewhere.setGeometry(500, 100, 100, 100);
    elsewhere.show();
    ShowAt();
    ClickFace();
    HoverList(40);
    ASSERT_TRUE(combo->ListOpen());

    QWidget* target = GetParam().target(*window, elsewhere);
    // An empty spot of the target: where no child of it lies.
    QPoint at = target->rect().center();
    // Top-level targets use a corner that holds no child.
    if (target->isWindow())
        at = target == window.get() ? QPoint(10, 150) : QPoint(10, 10);
    // Confirms that the spot hits the target itself, or no child when the target is a window, so
    // the press lands where intended.
    ASSERT_EQ(target->window()->childAt(target->mapTo(target->window(), at)), target->isWindow() ? nullptr : target);
    EventCounter presses(target, QEvent::MouseButtonPress);
    // Pressing through the window handle sends the event on Qt's normal route into the window,
    // instead of straight to the widget.
    QTest::mousePress(target->window()->windowHandle(), Qt::LeftButton, {}, target->mapTo(target->window(), at));
    EXPECT_FALSE(combo->ListOpen());
    EXPECT_FALSE(combo->List()->isVisible());
    EXPECT_EQ(combo->TopIndex(), 0) << "closing without a choice keeps the selection";
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(presses.count(), 1);
    QTest::mouseRelease(target->window()->windowHandle(), Qt::LeftButton, {}, target->mapTo(target->window(), at));
    EXPECT_EQ(optionClicks, target == option ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    C_ComboBox, PressElsewhere,
    ::testing::Values(OutsidePress{"picture_control",
                                   [](QWidget& w, QWidget&) { return w.findChild<C_OptionEx*>(); }},
                      OutsidePress{"bare_window", [](QWidget& w, QWidget&) { return &w; }},
                      OutsidePress{"another_window_of_the_program", [](QWidget&, QWidget& e) { return &e; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropDown, AnotherWindowTakingTheActivationClosesTheList)
{
    ShowAt();
    ClickFace();
    QWidget elsewhere;
    elsewhere.setGeometry(500, 100, 100, 100);
    elsewhere.show();
    // Activating another top-level window must close the list without a choice.
    elsewhere.activateWindow();
    ASSERT_TRUE(RunEventsUntil([&] { return !combo->ListOpen(); }, 1000));
    EXPECT_FALSE(combo->List()->isVisible());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DropDown, EscapeClosesTheList)
{
    ShowAt();
    ClickFace();
    // The key goes to the control, which holds the focus while the list is open.
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(combo->List()->isVisible());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DropDown, AnOpenListFollowsItsWindowAndClosesWithIt)
{
    ShowAt(QPoint(100, 100));
    ClickFace();
    // Moving the host window by (30, 20) carries the open list from (100, 119) to (130, 139);
    // hiding the window then closes the list.
    window->move(window->pos() + QPoint(30, 20));
    ASSERT_TRUE(RunEventsUntil([&] { return ListRect().topLeft() == QPoint(130, 139); }, 1000))
        << ListRect().x() << "," << ListRect().y();
    window->hide();
    EXPECT_FALSE(combo->List()->isVisible());
    EXPECT_FALSE(combo->ListOpen());
}

TEST_F(DropDown, APaintWithNoChangeKeepsExactlyOneFace)
{
    ShowAt();
    // A repaint with no state change keeps the current face, Image1 before the press and Image2
    // after it, and leaves the list open.
    combo->repaint();
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image1);
    PressFace();
    combo->repaint();
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image2);
    EXPECT_TRUE(combo->List()->isVisible());
}

}  // namespace
