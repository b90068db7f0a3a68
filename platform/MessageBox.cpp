/*
 * Shows modal message boxes through a service kept in one slot for the whole program, with
 * QMessageBox as the default. MsgBox and MessageBoxes both go through that slot, so whichever
 * service InstallMessageBoxService put there answers every call.
 */
#include "platform/MessageBox.h"

#include "platform/ServiceSlot.h"

#include <QApplication>
#include <QMessageBox>

namespace {

ServiceSlot<MessageBoxService, QtMessageBoxService>& slot()
{
    static ServiceSlot<MessageBoxService, QtMessageBoxService> services;
    return services;
}

}  // namespace

int QtMessageBoxService::Show(const QString& text, int style, const QString& title, QWidget* owner)
{
    QMessageBox box(owner);
    // The program's messages are plain text; a file name or a line of a file
    // in one that looked like HTML would otherwise hide itself or the rest.
    box.setTextFormat(Qt::PlainText);
    // Copied because replace changes its string in place; CR LF becomes LF.
    QString shown = text;
    box.setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    // Icon and buttons are separate bit fields: style 36 is 32|4, so 36 & 0x70 gives Question and
    // 36 & 0x0F gives YesNo.
    switch (style & 0x70) {
    case MsgBoxStyle::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgBoxStyle::Question: box.setIcon(QMessageBox::Question); break;
    case MsgBoxStyle::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBoxStyle::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((style & 0x0F) == MsgBoxStyle::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Any close other than Yes is answered as No.
        return box.exec() == QMessageBox::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // Whatever closed the box, an OK-only box answers Ok.
    box.exec();
    return MsgBoxResult::Ok;
}

MessageBoxService& MessageBoxes()
{
    return slot().Get();
}

MessageBoxService* InstallMessageBoxService(MessageBoxService* service)
{
    return slot().Install(service);
}

int MsgBox(const QString& text, int style, const QString& title, QWidget* owner)
{
    return MessageBoxes().Show(text, style, title, owner);
}
