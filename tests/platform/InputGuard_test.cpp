#include "platform/InputGuard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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

TEST_F(InputGuardTest, ActivationsNest)
{
    {
        InputGuard::Scope outer(guard);
        {
            InputGuard::Scope inner(guard);
        }
        EXPECT_TRUE(guard.isActive());
        QTest::keyClick(edit, Qt::Key_A);
        EXPECT_EQ(edit->text(), "");
    }
    EXPECT_FALSE(guard.isActive());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
}

TEST_F(InputGuardTest, APressMadeBeforeEndsWithItsRelease)
{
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
