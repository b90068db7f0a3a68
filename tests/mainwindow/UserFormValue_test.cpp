/*
 * Checks the startup path UserFormValue::Main and the window it builds. Given screen metrics, Main
 * either returns a visible MainFrm with layout 1 or 2 and records that type in MainFormType, or
 * shows one exclamation box, asks the program to end and returns null. Other tests check the DPI
 * message's shape, the two layouts' fixed sizes and label place, and the timers' starting state.
 * Every case runs with an empty set of COM ports and recorded message boxes.
 */
#include "mainwindow/MainFrm.h"
#include "mainwindow/UserFormValue.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "support/QtPrinters.h"
#include "support/RecordingMessageBox.h"
#include "support/ScopedComPorts.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct StartCase {
    const char* name;
    ScreenMetrics screen;
    int expectedFormType;  // 0: the program ends
    // Empty for the cases that expect a window; compared only when the program ends.
    const char* expectedMessage;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartUp : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override
    {
        // MainFormType is static, so a case would otherwise see the type the previous case left;
        // the ending branch checks it stays 0.
        UserFormValue::MainFormType = 0;
        // The end request only bumps a counter here, so each case can count it; TearDown puts the
        // previous handler back.
        previousEnd = Program::SetEndHandler([this](int) { ++ended; });
    }
    void TearDown() override { Program::SetEndHandler(previousEnd); }

    ScopedComPorts noPorts{{}};
    RecordingMessageBox boxes;
    Program::EndHandler previousEnd;
    int ended = 0;
};

// Same pixels at 120 dpi; the unscaled cases use FromPixels with two arguments.
ScreenMetrics Dpi120(int w, int h) { return ScreenMetrics::FromPixels(w, h, 120); }

}  // namespace

TEST_P(StartUp, ChecksTheDisplayThenPicksTheLayout)
{
    const StartCase& c = GetParam();
    std::unique_ptr<MainFrm> window(UserFormValue::Main(c.screen));
    if (c.expectedFormType == 0) {
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(ended, 1);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.expectedMessage));
        EXPECT_EQ(boxes.shown()[0].style, MsgBoxStyle::Exclamation);
        EXPECT_EQ(UserFormValue::MainFormType, 0);
    } else {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(UserFormValue::MainFormType, c.expectedFormType);
        EXPECT_EQ(window->FormType(), c.expectedFormType);
        EXPECT_TRUE(window->isVisible());
    }
}

// Worked bounds: 930x560 is the smallest accepted, and 929 or 559 is refused. At 1280 wide, height
// 770 picks layout 2 and 771 picks layout 1. At 120 dpi, even 800x500 gets the DPI message, so the
// DPI is judged before the size.
INSTANTIATE_TEST_SUITE_P(
    Screens, StartUp,
    ::testing::Values(
        StartCase{"S1024x768", ScreenMetrics::FromPixels(1024, 768), 2, ""},
        StartCase{"S1280x800", ScreenMetrics::FromPixels(1280, 800), 1, ""},
        StartCase{"Smallest930x560", ScreenMetrics::FromPixels(930, 560), 2, ""},
        StartCase{"Narrow929", ScreenMetrics::FromPixels(929, 560), 0, UserFormValue::ResolutionMessage},
        StartCase{"Low559", ScreenMetrics::FromPixels(930, 559), 0, UserFormValue::ResolutionMessage},
        StartCase{"Height770", ScreenMetrics::FromPixels(1280, 770), 2, ""},
        StartCase{"Height771", ScreenMetrics::FromPixels(1280, 771), 1, ""},
        StartCase{"Dpi120Large", Dpi120(1920, 1200), 0, UserFormValue::DpiMessage},
        StartCase{"Dpi120TooSmall", Dpi120(800, 500), 0, UserFormValue::DpiMessage}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(StartUpMessages, DpiMessageIsFourParagraphsWithoutTrailingBreak)
{
    const QString text = QString::fromUtf8(UserFormValue::DpiMessage);
    // Four parts from splitting on a blank line means exactly three paragraph breaks.
    EXPECT_EQ(text.split(QStringLiteral("\r\n\r\n")).size(), 4);
    EXPECT_FALSE(text.endsWith(QStringLiteral("\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("点击确定退出应用程序。")));
}

TEST(MainFrmWindow, LayoutsDifferOnlyInData)
{
    struct Expect {
        int formType;
        QSize client;
        QRect label4;
    };
    // Layout 1 is 932x674 with Label4 at y 650; layout 2 is 927x563 with Label4 at y 540. Both
    // place it at x 744, 185x25.
    for (const Expect& e : {Expect{1, {932, 674}, {744, 650, 185, 25}}, Expect{2, {927, 563}, {744, 540, 185, 25}}}) {
        ScopedComPorts noPorts{{}};
        MainFrm frm(e.formType);
        EXPECT_EQ(frm.size(), e.client);
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Karaoke Software   "));
        EXPECT_EQ(frm.Label4->text(), QStringLiteral("NO DSP"));
        EXPECT_EQ(frm.Label4->geometry(), e.label4);
        EXPECT_FALSE(frm.windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes keep the window at its layout size.
        EXPECT_EQ(frm.minimumSize(), frm.maximumSize());
    }
}

TEST(MainFrmWindow, TimersStartAsDesigned)
{
    ScopedComPorts noPorts{{}};
    MainFrm frm(1);
    struct T {
        const FormTimer& timer;
        int interval;
        bool enabled;
    };
    // Timer2 and Timer3 run from construction; TimeOuter, Timer4 and Timer1 wait to be enabled.
    for (const T& t : {T{frm.Timer2, 15, true}, T{frm.TimeOuter, 1000, false}, T{frm.Timer3, 5000, true},
                       T{frm.Timer4, 4000, false}, T{frm.Timer1, 300, false}}) {
        EXPECT_EQ(t.timer.Interval(), t.interval);
        EXPECT_EQ(t.timer.Enabled(), t.enabled);
    }
    EXPECT_EQ(frm.CommConnect.Interval(), 100);
}
