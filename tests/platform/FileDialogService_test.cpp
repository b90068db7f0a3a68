#include "platform/FileDialogService.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `read` on the modal dialog as soon as it shows; `read` closes it.
class WhenShown {
public:
    explicit WhenShown(std::function<void(QWidget*)> read)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, read] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ++seen_;
                read(dialog);
            }
        });
        timer_.start(10);
    }
    int seen() const { return seen_; }

private:
    QTimer timer_;
    int seen_ = 0;
};

}  // namespace

// The real overwrite question, answered as soon as it shows: the Save
// dialog's own words, the file name shown as plain text whatever it looks
// like, and No the default.
TEST(FileDialogService, TheOverwriteQuestionIsTheSaveDialogsOwnInPlainText)
{
    const struct {
        const char* name;
        QString path;
        QString shownName;
    } cases[] = {
        {"controls", QStringLiteral("/tmp/a\nb\u202Ec.txt"), QStringLiteral("a\\x0Ab\\u202Ec.txt")},
        // As rich text this would hide the name and the whole question.
        {"looks like HTML", QStringLiteral("/tmp/<b>a<!--.txt"), QStringLiteral("<b>a<!--.txt")},
    };
    for (const auto& c : cases) {
        for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
            SCOPED_TRACE(c.name);
            QWidget owner;
            FileDialogRequest request;
            request.kind = FileDialogRequest::Save;
            request.owner = &owner;
            request.title = QStringLiteral("保存配置文件");
            QString text, title, labelText;
            Qt::TextFormat labelFormat = Qt::AutoText;
            bool noIsDefault = false;
            const WhenShown answering([&](QWidget* dialog) {
                auto* box = qobject_cast<QMessageBox*>(dialog);
                ASSERT_TRUE(box);
                text = box->text();
                title = box->windowTitle();
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                    labelText = label->text();
                    labelFormat = label->textFormat();
                }
                box->button(answer)->click();
            });
            const bool replace = QtFileDialogService().ConfirmOverwrite(request, c.path);
            EXPECT_EQ(replace, answer == QMessageBox::Yes);
            const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(c.shownName);
            EXPECT_EQ(text, question);
            EXPECT_EQ(labelText, question);
            EXPECT_EQ(labelFormat, Qt::PlainText);
            EXPECT_EQ(title, request.title);
            EXPECT_TRUE(noIsDefault);
        }
    }
}

// The Save dialog must not ask about replacing by itself: the name it gives
// may still get ".txt", and the save asks once the name is final.
TEST(FileDialogService, TheRealSaveDialogLeavesTheOverwriteQuestionToTheSave)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.title = QStringLiteral("保存配置文件");
    request.filter = QStringLiteral("Text (*.txt)");
    bool isFileDialog = false, savesAndDoesNotAsk = false;
    const WhenShown inspecting([&](QWidget* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            isFileDialog = true;
            savesAndDoesNotAsk =
                files->acceptMode() == QFileDialog::AcceptSave && files->testOption(QFileDialog::DontConfirmOverwrite);
        }
        dialog->close();
    });
    EXPECT_EQ(QtFileDialogService().Show(request), QString());
    EXPECT_TRUE(isFileDialog);
    EXPECT_TRUE(savesAndDoesNotAsk);
    EXPECT_EQ(inspecting.seen(), 1);
}
