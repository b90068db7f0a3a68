#include "platform/MessageBox.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// The real box, read and closed as soon as it shows. Every message of the
// program is plain text: a file name or a line of a file in it that looks
// like HTML must show as it is, and must not hide the rest of the message.
TEST(MessageBox, TheRealBoxShowsItsTextAsPlainText)
{
    const QString text = QStringLiteral("无法保存配置文件：\r\n/tmp/<b>a<!--.txt\r\n\r\n<i>reason</i>");
    QString labelText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    bool shown = false;
    QTimer reading;
    QObject::connect(&reading, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = true;
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                labelText = label->text();
                labelFormat = label->textFormat();
            }
            box->close();
        }
    });
    reading.start(10);
    QtMessageBoxService().Show(text, MsgBoxStyle::Exclamation, QString(), nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(labelFormat, Qt::PlainText);
    EXPECT_EQ(labelText, QStringLiteral("无法保存配置文件：\n/tmp/<b>a<!--.txt\n\n<i>reason</i>"));
}
