#include "params/ConfigFileMessages.h"
#include "support/QtPrinters.h"
#include "tests/params/ConfigFileFixture.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>

// The messages in the program's own words, spelled out here rather than
// built with the functions under test, so that a reason worded wrongly fails.
TEST(ConfigFileMessages, EachReasonAndHeadingIsWordedAsTheProgramsOwn)
{
    const struct {
        FileFailure failure;
        QString reason;
    } cases[] = {
        {{FileFailure::None}, QString()},
        {FileFailure::FromErrno(EACCES), QString::fromLocal8Bit(std::strerror(EACCES))},  // the system's own words
        {{FileFailure::NotARegularFile}, QStringLiteral("这不是普通文件（可能是管道或设备），不能用作配置文件。")},
        {{FileFailure::TooLarge}, QStringLiteral("文件大于 1024 KB，不是配置文件。")},
        {{FileFailure::WouldOutgrow}, QStringLiteral("保存后文件将大于 1024 KB，无法再读取。")},
        {{FileFailure::NotText}, QStringLiteral("文件是 UTF-16 编码的，请另存为 UTF-8 或 ANSI 文本。")},
        {{FileFailure::NotSettings}, QStringLiteral("您选择的文件不是QVN-426ZT的配置文件。")},
        {{FileFailure::CannotReadBack}, QStringLiteral("要写入的名称或值无法从配置文件中原样读回。")},
    };
    const QString path = QStringLiteral("/tmp/设置/room.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.failure));
        EXPECT_EQ(FailureReason(c.failure), c.reason);
        EXPECT_EQ(CannotReadMessage(path, c.failure),
                  QStringLiteral("无法读取配置文件：\r\n/tmp/设置/room.txt\r\n\r\n") + c.reason);
        EXPECT_EQ(CannotSaveMessage(path, c.failure),
                  QStringLiteral("无法保存配置文件：\r\n/tmp/设置/room.txt\r\n\r\n") + c.reason);
    }
    EXPECT_EQ(WrongModelMessage(), QStringLiteral("您选择的文件不是QVN-426ZT的配置文件。"));
    EXPECT_EQ(DataErrorMessage(), QStringLiteral("配置文件中的数据有错误！"));
    EXPECT_EQ(DataErrorMessage(QStringLiteral("Eff1.9=ten")), QStringLiteral("配置文件中的数据有错误！\r\n\r\nEff1.9=ten"));
}

// The bad line is shown so that the operator can find it, not whole: a long
// value would make a box taller than the screen.
TEST_F(ConfigFileTest, TheBadLineIsShownShortAndPrintable)
{
    const struct {
        const char* name;
        QString value;
        QString shown;  // the message's last line
    } cases[] = {
        {"short", "ten", "Eff1.9=ten"},
        {"long", QString(300000, u'7'), "Eff1.9=" + QString(73, u'7') + QChar(0x2026)},
        {"controls", QStringLiteral("a\x01" "b\x1B[2Jc\x7F"), "Eff1.9=a\\x01b\\x1B[2Jc\\x7F"},
        {"direction marks", QStringLiteral("x\u202Ey\u200Bz"), "Eff1.9=x\\u202Ey\\u200Bz"},
        {"beyond the BMP, printable", QStringLiteral("\U0001F3A4\U00020000"), QStringLiteral("Eff1.9=\U0001F3A4\U00020000")},
        {"beyond the BMP, a format character", QStringLiteral("a\U000E0001b"), "Eff1.9=a\\U000E0001b"},
    };
    for (const auto& c : cases) {
        const QString path = SavedFileWith("Eff1.9", c.value);
        boxes.clear();
        FakePanel panel;
        Load(panel, path);
        ASSERT_EQ(boxes.shown().size(), 1) << c.name;
        const QString text = boxes.shown()[0].text;
        EXPECT_TRUE(text.startsWith(DataErrorMessage())) << c.name;
        EXPECT_EQ(text.split("\r\n").last(), c.shown) << c.name;
    }
}

TEST_F(ConfigFileTest, TheRealDataErrorBoxFitsOnTheSmallestScreen)
{
    InstallMessageBoxService(nullptr);  // the real boxes, closed below as soon as they show
    QSize shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->frameGeometry().size();
            box->close();
        }
    });
    closer.start(10);
    const QString path = SavedFileWith("Mic0.0", QString(300000, u'8'));
    FakePanel panel;
    Load(panel, path);
    InstallMessageBoxService(&boxes);
    ASSERT_TRUE(shown.isValid());
    EXPECT_LE(shown.width(), 930);
    EXPECT_LE(shown.height(), 560);
}

// A file name in a message is shown with the same care as a bad line: a line
// break or a direction control in it cannot break or turn the message.
TEST_F(ConfigFileTest, AFileNameInAMessageShowsItsControlsAsCodes)
{
    const QString name = QStringLiteral("a\nb\u202Ec.txt");
    const QString path = PathOf(name);
    WriteRaw(path, QByteArray("[\0M\0a\0i\0n\0]\0", 12));  // UTF-16: refused with the name
    FakePanel panel;
    Load(panel, path);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains("a\\x0Ab\\u202Ec.txt")) << boxes.shown()[0].text.toStdString();
    EXPECT_FALSE(boxes.shown()[0].text.contains(QChar(0x202E)));
    EXPECT_EQ(boxes.shown()[0].text.count('\n'), 3);  // only the message's own line breaks
}
