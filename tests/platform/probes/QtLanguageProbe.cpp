// Started by the language tests under a chosen LANG: runs the program's own
// start-up, opens the real Save dialog and real message boxes, and prints
// what Qt drew in them, one "name<TAB>text" line each.
#include "platform/FileDialogService.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void Print(const char* name, const QString& text)
{
    std::printf("%s\t%s\n", name, text.toUtf8().constData());
}

// Runs `read` on the modal dialog once it is up, then closes the dialog.
void ReadWhenShown(std::function<void(QWidget*)> read)
{
    QTimer::singleShot(0, [read] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            std::fprintf(stderr, "no dialog shown\n");
            std::exit(1);
        }
        read(dialog);
        dialog->close();
    });
}

QString ButtonText(QWidget* box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = static_cast<QMessageBox*>(box)->button(which);
    return button ? button->text() : QString();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Program::StartUp();  // as the program itself starts

    ReadWhenShown([](QWidget* dialog) {
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        Print("fileNameLabel", label ? label->text() : QString());
    });
    FileDialogRequest save;
    save.kind = FileDialogRequest::Save;
    save.filter = QStringLiteral("Text (*.txt)");
    QtFileDialogService().Show(save);

    QtMessageBoxService boxes;
    ReadWhenShown([](QWidget* box) {
        Print("ok", ButtonText(box, QMessageBox::Ok));
        Print("title", box->windowTitle());
    });
    boxes.Show(QStringLiteral("?"), MsgBoxStyle::OkOnly, QString(), nullptr);
    ReadWhenShown([](QWidget* box) {
        Print("yes", ButtonText(box, QMessageBox::Yes));
        Print("no", ButtonText(box, QMessageBox::No));
    });
    boxes.Show(QStringLiteral("?"), MsgBoxStyle::YesNo, QString(), nullptr);

    Print("layoutDirection", QApplication::isRightToLeft() ? QStringLiteral("RTL") : QStringLiteral("LTR"));
    return 0;
}
