#include "platform/FileDialogService.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// The real overwrite question, answered as soon as it shows: the Save
// dialog's own words, with the file name shown printable and No the default.
TEST(FileDialogService, TheOverwriteQuestionIsTheSaveDialogsOwn)
{
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        QWidget owner;
        FileDialogRequest request;
        request.kind = FileDialogRequest::Save;
        request.owner = &owner;
        request.title = QStringLiteral("保存配置文件");
        QString text, title;
        bool noIsDefault = false;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                title = box->windowTitle();
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                box->button(answer)->click();
            }
        });
        answering.start(10);
        const bool replace = QtFileDialogService().ConfirmOverwrite(request, QStringLiteral("/tmp/a\nb\u202Ec.txt"));
        EXPECT_EQ(replace, answer == QMessageBox::Yes);
        EXPECT_EQ(text, QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg("a\\x0Ab\\u202Ec.txt"));
        EXPECT_EQ(title, request.title);
        EXPECT_TRUE(noIsDefault);
    }
}
