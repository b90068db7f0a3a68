/*
 * Checks InputGuard on a real, shown window holding a line edit and a button. While active, it
 * drops the window's key presses and mouse presses, and other windows keep their input.
 * Activations count up and down, so it only releases after as many deactivations. A press made
 * before activation still completes. A release whose press was held is held too. A passage
 * callback set on the guard can let named input through.
 */
#include "platform/InputGuard.h"
#include "support/EventCounter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The button is moved to y 40 so that it does not lie under the edit; clicks counts the button's
// clicked signals.
class InputGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit = new QLineEdit(&window);
        button = new QPushButton("x", &window);
        button->move(0, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        guard.setWindow(&window);
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
    InputGuard guard;
};

}  // namespace

TEST_F(InputGuardTest, DropsPressesAndKeysOnlyWhileActive)
{
    guard.setActive(true);
    QTest::keyClick(edit, Qt::Key_A);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(clicks, 0);

    guard.setActive(false);
    QTest::keyClick(edit, Qt::Key_A);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(clicks, 1);
}

// Two activations need two deactivations; after one, the guard is still active and still drops
// keys.
TEST_F(InputGuardTest, ActivationsNest)
{
    guard.setActive(true);
    guard.setActive(true);
    guard.setActive(false);
    EXPECT_TRUE(guard.isActive());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "");
    guard.setActive(false);
    EXPECT_FALSE(guard.isActive());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
}

TEST_F(InputGuardTest, APressMadeBeforeEndsWithItsRelease)
{
    // The press lands before the guard is active, so its release must still finish the click and
    // leave the button up.
    QTest::mousePress(button, Qt::LeftButton);
    guard.setActive(true);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
}

TEST_F(InputGuardTest, OtherWindowsKeepTheirInput)
{
    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    other.show();
    guard.setActive(true);
    QTest::keyClick(otherEdit, Qt::Key_B);
    EXPECT_EQ(otherEdit->text(), "b");
}

// The window may name input that starts nothing it guards against: that
// passes, and everything else stays held.
TEST_F(InputGuardTest, ThePassageLetsThroughOnlyWhatTheWindowNames)
{
    // Counts presses that reach the window itself, apart from those aimed at its children.
    EventCounter backgroundPresses(&window, QEvent::MouseButtonPress);
    window.resize(300, 200);
    // Keys pass only when their text is "w". Mouse presses pass only when aimed at the window
    // itself, so the press on the child button stays held.
    guard.setPassage([this](QWidget* target, QEvent* event) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            return static_cast<QKeyEvent*>(event)->text() == QStringLiteral("w");
        return event->type() == QEvent::MouseButtonPress && target == &window;
    });
    guard.setActive(true);

    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_W);
    QTest::mouseClick(button, Qt::LeftButton);
    // The point 150,150 of the 300 by 200 window is clear of the edit and of the button at y 40,
    // so the press targets the window.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(edit->text(), "w");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backgroundPresses.count(), 1);
}

// Some controls act on the release alone (a push button lit by hovering
// clicks on it); a press that was held must not end in one.
TEST_F(InputGuardTest, AReleaseWhosePressWasHeldIsHeldToo)
{
    // Counts the releases delivered to the button, to show that held presses never end in a
    // release there.
    EventCounter releases(button, QEvent::MouseButtonRelease);

    guard.setActive(true);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::RightButton);
    // Both buttons' presses were held, so neither release reaches the button.
    EXPECT_EQ(releases.count(), 0);

    // Held during the wait, let go after it.
    QTest::mousePress(button, Qt::LeftButton);
    guard.setActive(false);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The press came while active; its release after deactivation is still dropped, so no click
    // results.
    EXPECT_EQ(releases.count(), 0);
    EXPECT_EQ(clicks, 0);

    // A release that went elsewhere holds back no later click.
    guard.setActive(true);
    QTest::mousePress(button, Qt::LeftButton);
    guard.setActive(false);
    QTest::mouseClick(button, Qt::LeftButton);
    // The one release counted belongs to the click made after deactivation; its press was not
    // held, so the earlier held press does not block it.
    EXPECT_EQ(releases.count(), 1);
    EXPECT_EQ(clicks, 1);
}
