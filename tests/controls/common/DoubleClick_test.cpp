#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_Option/C_Option.h"
#include "controls/C_OptionEx/C_OptionEx.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A double-click as the window system delivers it: press, release, then
// a double-click event in place of the second press, and its release.
void DoubleClick(QWidget* control, QPoint at)
{
    auto send = [&](QEvent::Type type) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, control->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
}

// A double-click is one click on every picture control: the mute button must
// not toggle twice, nor the list open and close again.
template <typename T>
int ClicksOfADoubleClick(T* control, QPoint at)
{
    QSignalSpy clicks(control, &T::Click);
    DoubleClick(control, at);
    return clicks.count();
}

}  // namespace

TEST(DoubleClick, IsOneClickOnThePictureControls)
{
    QWidget host;
    host.resize(400, 200);
    auto* option = new C_Option(&host);
    auto* optionEx = new C_OptionEx(&host);
    auto* flag = new C_FlagBar(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    EXPECT_EQ(ClicksOfADoubleClick(option, QPoint(5, 5)), 1);
    EXPECT_EQ(ClicksOfADoubleClick(optionEx, QPoint(5, 5)), 1);
    EXPECT_EQ(ClicksOfADoubleClick(flag, QPoint(flag->width() - 5, flag->height() / 2)), 1);
    EXPECT_TRUE(flag->Value());
}

TEST(DoubleClick, OpensTheListOnce)
{
    QWidget host;
    host.resize(400, 200);
    auto* combo = new C_ComboBox(&host);
    combo->setAddItem(QStringLiteral("MUSIC1"));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    DoubleClick(combo, QPoint(10, 8));
    EXPECT_TRUE(combo->ListOpen());
}
