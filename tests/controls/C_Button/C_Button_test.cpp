/*
 * Tests the skinned button's looks, signals and properties by sending mouse input to a shown
 * window. The fixture puts the button on a 300x200 window and reads an empty property bag into it.
 * It logs each MouseEnter, MouseLeave, Click and PropertyChanged in order and parks the pointer
 * away from the button before each test starts. Face() reports the visible face picture: in face
 * set 0 the steps show 0 at rest, 1 under the pointer and 2 while pressed. Other tests cover face
 * sets and sizes, caption layout, stored properties, and the window procedure the button installs.
 */
#include "controls/C_Button/C_Button.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowProcedure.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A button on a window, set up as the main window loads it, with every
// event and property announcement written down in order.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        // Mouse tracking lets moves with no button held reach the window, which the leave steps
        // use to take the pointer off the button.
        window.setMouseTracking(true);
        button.move(50, 50);
        // An empty bag gives every property its default. The lifetime test treats a button that
        // has read its properties as hooked.
        button.ReadProperties(PropertyBag());
        QObject::connect(&button, &C_Button::MouseEnter, [this] { log.push_back("MouseEnter"); });
        QObject::connect(&button, &C_Button::MouseLeave, [this] { log.push_back("MouseLeave"); });
        QObject::connect(&button, &C_Button::Click, [this] {
            log.push_back("Click");
            // Records the face at the moment Click fires, to check that the pressed look lasts
            // while the handlers run.
            faceDuringClick = button.Faces().Visible();
        });
        QObject::connect(&button, &SkinnedControl::PropertyChanged,
                         [this](const QString& name) { log.push_back("PropertyChanged " + name.toStdString()); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Qt drops a move to where the pointer already is; start from a spot no test goes to.
        QTest::mouseMove(&window, QPoint(290, 190));
        Settle();
        // Drops whatever the setup moves logged, so each test sees only its own entries.
        log.clear();
    }

    int Face() const { return button.Faces().Visible(); }
    // The caption's text colour is read from its palette's WindowText role.
    QColor CaptionColour() const { return button.CaptionLabel().palette().color(QPalette::WindowText); }
    // Lets the posted leave message arrive.
    void Settle() { RunEventsFor(20); }

public:  // the steps of a use reach them through the fixture
    QWidget window;
    C_Button button{&window};
    std::vector<std::string> log;
    int faceDuringClick = -1;
};

using Log = std::vector<std::string>;

// One hover, press, release and leave cycle. Entry shows face 1, holding shows 2 even while
// moving, release shows 1 again and raises Click, leaving shows 0, and entering again shows 1.
TEST_F(ButtonTest, OneUseGoesThroughItsLooksAndEvents)
{
    struct Step {
        const char* what;
        std::function<void(ButtonTest&)> act;
        int face;
        Log events;
    };
    const Step steps[] = {
        {"enter", [](ButtonTest& t) { QTest::mouseMove(&t.button, QPoint(10, 10)); }, 1, {"MouseEnter"}},
        {"move inside", [](ButtonTest& t) { QTest::mouseMove(&t.button, QPoint(20, 12)); }, 1, {}},
        {"press", [](ButtonTest& t) { QTest::mousePress(&t.button, Qt::LeftButton, {}, QPoint(20, 12)); }, 2, {}},
        {"move pressed", [](ButtonTest& t) { QTest::mouseMove(&t.button, QPoint(25, 14)); }, 2, {}},
        {"release", [](ButtonTest& t) { QTest::mouseRelease(&t.button, Qt::LeftButton, {}, QPoint(25, 14)); }, 1,
         {"Click"}},
        {"leave", [](ButtonTest& t) { QTest::mouseMove(&t.window, QPoint(250, 180)); }, 0, {"MouseLeave"}},
        {"enter again", [](ButtonTest& t) { QTest::mouseMove(&t.button, QPoint(30, 5)); }, 1, {"MouseEnter"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        step.act(*this);
        // Settling after every step lets the posted leave message of the leave step arrive before
        // the checks.
        Settle();
        EXPECT_EQ(Face(), step.face);
        EXPECT_EQ(log, step.events);
    }
    EXPECT_EQ(faceDuringClick, 2) << "the face stays pressed while the Click handlers run";
}

// States 0, 1 and 2 each show the matching face, caption colour and caption top. The caption top
// is 80 twips at rest, 70 under the pointer and 90 pressed, while the font stays at 12 points.
TEST_F(ButtonTest, CaptionFollowsTheLook)
{
    const struct {
        int state;
        unsigned int colour;
        int topTwips;
    } looks[] = {{0, 0xE3E1DF, 80}, {1, 0xE3E1DF, 70}, {2, 0xFFC0C0, 90}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.state);
        button.setState(look.state);
        EXPECT_EQ(Face(), look.state);
        EXPECT_EQ(CaptionColour(), VbColor(look.colour));
        EXPECT_EQ(button.CaptionLabel().y(), Twips::ToPixels(look.topTwips));
    }
    EXPECT_EQ(button.CaptionLabel().font().pointSize(), 12);
}

// A release away from the button still clicks, and the face falls back to hover (1), not rest (0),
// until a later move over the window brings the leave.
TEST_F(ButtonTest, ReleaseOutsideClicksAndKeepsTheHoverLookUntilTheLeave)
{
    // While a button is held the pressed widget has the mouse: moves and the
    // release come to it with positions outside it, and the leave follows the release.
    const QPoint outside(200, 120);
    QTest::mouseMove(&button, QPoint(10, 10));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // A move with the left button held, sent straight to the button at an outside position, as
    // happens while the pressed button has the mouse.
    QMouseEvent drag(QEvent::MouseMove, outside, button.mapToGlobal(outside), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &drag);
    EXPECT_EQ(Face(), 2);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, outside);
    EXPECT_EQ(log, (Log{"MouseEnter", "Click"}));
    EXPECT_EQ(Face(), 1);

    // The same spot, mapped into window coordinates, moved to over the window, is what produces
    // the leave.
    QTest::mouseMove(&window, button.mapTo(&window, outside));
    Settle();
    EXPECT_EQ(log, (Log{"MouseEnter", "Click", "MouseLeave"}));
    EXPECT_EQ(Face(), 0);
}

TEST_F(ButtonTest, EveryMouseButtonClicks)
{
    // Each button gives the pressed face on press and exactly one Click on release, then falls
    // back to hover.
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        log.clear();
        QTest::mousePress(&button, b, {}, QPoint(10, 10));
        EXPECT_EQ(Face(), 2);
        QTest::mouseRelease(&button, b, {}, QPoint(10, 10));
        EXPECT_EQ(std::count(log.begin(), log.end(), "Click"), 1) << b;
        EXPECT_EQ(Face(), 1);
    }
}

// The caption label covers part of the button, yet a move and a click over it still count as the
// button's: one enter and one click.
TEST_F(ButtonTest, ThePointerOverTheCaptionIsOverTheButton)
{
    const QPoint onText = button.CaptionLabel().geometry().center();
    QTest::mouseMove(&button, onText);
    QTest::mouseClick(&button, Qt::LeftButton, {}, onText);
    Settle();
    EXPECT_EQ(log, (Log{"MouseEnter", "Click"}));
}

// setState announces only a real change. The state is already 0, so the first call logs nothing,
// and the repeated 2 adds no second entry. State 3 is taken but has no face, so Visible() gives
// -1, while 256 raises.
TEST_F(ButtonTest, SettingStateAnnouncesOnlyAChange)
{
    button.setState(0);
    EXPECT_TRUE(log.empty());
    button.setState(2);
    button.setState(2);
    EXPECT_EQ(log, (Log{"PropertyChanged State"}));
    EXPECT_EQ(Face(), 2);

    button.setState(3);
    EXPECT_EQ(Face(), -1) << "no face for a look that does not exist";
    EXPECT_THROW(button.setState(256), RuntimeError);
}

// Sizes in twips at 15 per pixel: set 1 is 645x345, 43x23 pixels, with an 8-point caption and
// first face 1*3 = 3. Set 0 is 945x390, 63x26 pixels, with 12 points and face 0. In each set the
// mask is one pixel larger than the widget each way.
TEST_F(ButtonTest, FaceSetsGiveTheirSizeAndCaption)
{
    const struct {
        int index;
        int widthTwips, heightTwips, points;
    } sets[] = {{1, 645, 345, 8}, {0, 945, 390, 12}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.index);
        button.setButtonIndex(set.index);
        EXPECT_EQ(Twips::Width(&button), set.widthTwips);
        EXPECT_EQ(Twips::Height(&button), set.heightTwips);
        EXPECT_EQ(button.CaptionLabel().font().pointSize(), set.points);
        EXPECT_EQ(Face(), set.index * 3);
        EXPECT_EQ(button.mask(), QRegion(0, 0, button.width() + 1, button.height() + 1));
    }
    EXPECT_EQ(log, (Log{"PropertyChanged ButtonIndex", "PropertyChanged ButtonIndex"}));
}

TEST_F(ButtonTest, AnUnknownFaceSetIsRefusedAndChangesNothing)
{
    // 2 lies past the last set, and 256 and -1 are out of range. Each raises before anything
    // changes, so set 0, its 63x26 size and face 0 remain and nothing is logged.
    for (int bad : {2, 256, -1}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(button.setButtonIndex(bad), RuntimeError);
        EXPECT_EQ(button.ButtonIndex(), 0);
        EXPECT_EQ(button.size(), QSize(63, 26));
        EXPECT_EQ(Face(), 0);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, TheHostCannotResizeIt)
{
    // The face size overrides the host's resize: 63x26 for set 0, with a 64x27 mask.
    button.resize(120, 80);
    EXPECT_EQ(button.size(), QSize(63, 26));
    EXPECT_EQ(button.mask(), QRegion(0, 0, 64, 27));
}

TEST(ButtonSize, AHiddenButtonKeepsItsFaceSizeAtOnce)
{
    // The main window places its buttons before it is shown.
    C_Button button;
    // Even unparented and never shown, a resize snaps at once to the current set's face size:
    // 63x26 for set 0, then 43x23 after switching to set 1.
    button.resize(120, 80);
    EXPECT_EQ(button.size(), QSize(63, 26));
    button.setButtonIndex(1);
    button.resize(200, 5);
    EXPECT_EQ(button.size(), QSize(43, 23));
}

TEST_F(ButtonTest, SettingTheCaptionRecentresItAndKeepsTheFace)
{
    QTest::mouseMove(&button, QPoint(10, 10));
    log.clear();
    // Changing the caption while hovered keeps face 1 and logs one Caption change. The label is
    // centred: its middle x equals half the button's width, both computed with integer division.
    button.setCaption(QStringLiteral("读取"));
    EXPECT_EQ(button.Caption(), QStringLiteral("读取"));
    EXPECT_EQ(Face(), 1);
    EXPECT_EQ(log, (Log{"PropertyChanged Caption"}));
    const QLabel& caption = button.CaptionLabel();
    EXPECT_EQ(caption.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(caption.x() + caption.width() / 2, button.width() / 2);
}

TEST_F(ButtonTest, PropertiesAreReadWithDefaultsAndAlwaysWritten)
{
    PropertyBag fresh;
    // A button at its defaults still writes both properties, ButtonIndex first and then Caption.
    button.WriteProperties(fresh);
    EXPECT_EQ(fresh.Names(), (QStringList{"ButtonIndex", "Caption"}));
    EXPECT_EQ(fresh.ReadProperty("ButtonIndex").toInt(), 0);
    EXPECT_EQ(fresh.ReadProperty("Caption").toString(), QStringLiteral("按钮"));

    PropertyBag stored;
    stored.WriteProperty("ButtonIndex", 1);
    stored.WriteProperty("Caption", QStringLiteral("保存"));
    C_Button other;
    // A button that has read no properties shows a different text from the empty bag's default;
    // reading the stored bag applies both values and the set 1 size of 43x23.
    EXPECT_EQ(other.Caption(), QStringLiteral("文字")) << "a new button keeps its design-time text";
    other.ReadProperties(stored);
    EXPECT_EQ(other.ButtonIndex(), 1);
    EXPECT_EQ(other.Caption(), QStringLiteral("保存"));
    EXPECT_EQ(other.size(), QSize(43, 23));
    PropertyBag again;
    other.WriteProperties(again);
    EXPECT_EQ(again.ReadProperty("ButtonIndex").toInt(), 1);
    EXPECT_EQ(again.ReadProperty("Caption").toString(), QStringLiteral("保存"));
}

TEST_F(ButtonTest, AStoredFaceSetThatIsNotANumberIsRefusedAndChangesNothing)
{
    PropertyBag stored;
    stored.WriteProperty("ButtonIndex", "small");
    stored.WriteProperty("Caption", QStringLiteral("保存"));
    try {
        // A ButtonIndex that is not a number raises TypeMismatch, and the Caption from the same
        // bag is not applied either.
        button.ReadProperties(stored);
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::TypeMismatch) << e.what();
    }
    EXPECT_EQ(button.ButtonIndex(), 0);
    EXPECT_EQ(button.Caption(), QStringLiteral("按钮"));
}

TEST_F(ButtonTest, ReadingThePropertiesAgainKeepsOneHook)
{
    // A second ReadProperties must not stack another procedure: the front one has nothing behind
    // it, and one move and one click log each event exactly once.
    button.ReadProperties(PropertyBag());
    WindowProcedure* front = GetWindowProcedure(&button);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->PreviousProcedure(), nullptr);

    QTest::mouseMove(&button, QPoint(10, 10));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(log, (Log{"MouseEnter", "Click"})) << "every event once";
}

TEST(ButtonLifetime, DestroyingAHookedButtonLeavesNothingBehind)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button = new C_Button(&window);
    button->ReadProperties(PropertyBag());
    button->show();
    QTest::mouseMove(button, QPoint(5, 5));  // a leave request is pending
    // Nothing is asserted after the delete: the test passes when the later move and the queued
    // events run through after the hooked button is gone.
    delete button;
    QTest::mouseMove(&window, QPoint(150, 80));
    RunEventsFor(20);
}

}  // namespace
