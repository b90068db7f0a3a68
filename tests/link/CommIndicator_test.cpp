/*
 * Tests the window that mirrors a CommLog. The fixture fills the log, opens the window and waits
 * until the window shows that text. Each test then changes the log and runs the event loop until
 * the display catches up, or for a set time. Together the tests cover logging only while open,
 * clearing by double click or past 60000 characters, entries batched within one period, and the
 * wait after a change of equal length.
 */
#include "link/CommIndicator.h"
#include "link/CommLog.h"
#include "support/EventLoop.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CommIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log.CommLogText = "双击清空显示 , 可拉长或宽";
        window = new CommIndicator(log);
        window->show();
        ASSERT_TRUE(RunEventsUntil([&] { return Shown() == log.CommLogText; }));
    }
    void TearDown() override { delete window; }

    QString Shown() const { return window->Text1->toPlainText(); }

    CommLog log;
    // QPointer turns null once the window destroys itself on close, so TearDown's delete then does
    // nothing.
    QPointer<CommIndicator> window;
};

}  // namespace

TEST_F(CommIndicatorTest, LogsWhileOpenAndKeepsTheTextWhenClosed)
{
    EXPECT_EQ(window->windowTitle(), "通信指示器  双击清空显示  可拉长或宽");
    EXPECT_TRUE(window->Text1->isReadOnly());
    EXPECT_TRUE(log.CommLogShown);
    log.Append("接收: 33");
    ASSERT_TRUE(RunEventsUntil([&] { return Shown().endsWith("接收: 33"); }));
    // The log keeps \r\n between entries (see the check after closing), while the display shows
    // \n.
    EXPECT_EQ(Shown(), "双击清空显示 , 可拉长或宽\n接收: 33");
    EXPECT_EQ(window->Text1->textCursor().position(), Shown().size());  // caret at the newest entry

    window->close();
    RunEventsUntil([&] { return window.isNull(); });
    EXPECT_FALSE(log.CommLogShown);
    log.Append("接收: 34");
    // Closing set CommLogShown false, so the Append above left the text as it was.
    EXPECT_EQ(log.CommLogText, "双击清空显示 , 可拉长或宽\r\n接收: 33");
}

TEST_F(CommIndicatorTest, DoubleClickClearsTheLog)
{
    QTest::mouseDClick(window->Text1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(log.CommLogText.isEmpty());
    ASSERT_TRUE(RunEventsUntil([&] { return Shown().isEmpty(); }, 1000));
    log.Append("发送: FC 同步字");
    ASSERT_TRUE(RunEventsUntil([&] { return !Shown().isEmpty(); }));
    // Append puts its separator even before the first entry of an empty log, hence the leading
    // newline.
    EXPECT_EQ(Shown(), "\n发送: FC 同步字");
}

TEST_F(CommIndicatorTest, TextsBeyond60000CharactersAreClearedWhole)
{
    log.CommLogText = QString(60000, 'x');
    ASSERT_TRUE(RunEventsUntil([&] { return Shown().size() == 60000; }));
    log.CommLogText += 'y';
    ASSERT_TRUE(RunEventsUntil([&] { return Shown().isEmpty(); }));
    EXPECT_TRUE(log.CommLogText.isEmpty());
    EXPECT_EQ(window->LastLogLen, 0);
}

TEST_F(CommIndicatorTest, ChangesWithinOnePeriodAppearTogether)
{
    QStringList seen;
    QObject::connect(window->Text1, &QPlainTextEdit::textChanged, [&] { seen << Shown(); });
    log.Append("A");
    log.Append("B");
    ASSERT_TRUE(RunEventsUntil([&] { return !seen.isEmpty(); }));
    RunEventsFor(50);
    EXPECT_TRUE(seen.last().endsWith("\nA\nB"));
    for (const QString& text : seen)
        EXPECT_FALSE(text.endsWith("\nA")) << "one entry shown alone";
}

TEST_F(CommIndicatorTest, AChangeThatKeepsTheLengthWaitsForTheNextOne)
{
    const QString before = Shown();
    // Same length, other characters: for 450 ms the display keeps the old text, and one more
    // character then brings in the whole new text.
    log.CommLogText = QString(log.CommLogText.size(), 'z');
    RunEventsFor(450);
    EXPECT_EQ(Shown(), before);
    log.CommLogText += 'z';
    ASSERT_TRUE(RunEventsUntil([&] { return Shown() == log.CommLogText; }));
}
