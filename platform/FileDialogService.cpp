/*
 * Provides the real file dialogs on QFileDialog and QMessageBox. The service in use lives in one
 * function-local ServiceSlot, which FileDialogs and InstallFileDialogService share.
 */
#include "platform/FileDialogService.h"

#include "platform/PrintableText.h"
#include "platform/ServiceSlot.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// A function-local static, so the slot is built on its first use.
ServiceSlot<FileDialogService, QtFileDialogService>& slot()
{
    static ServiceSlot<FileDialogService, QtFileDialogService> services;
    return services;
}

}  // namespace

QString QtFileDialogService::Show(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner, request.title, request.folder, request.filter);
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's own overwrite question is turned off; ConfirmOverwrite asks it instead.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Any close other than accepting, such as Escape or the close button, counts as cancel and
    // gives an empty path.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing is selected, rather than indexing past the end.
    return dialog.selectedFiles().value(0);
}

bool QtFileDialogService::ConfirmOverwrite(const FileDialogRequest& request, const QString& path)
{
    // In the file dialog's own words, which Qt's translations carry.
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(PrintableText(QFileInfo(path).fileName()));
    QMessageBox box(QMessageBox::Warning, request.title, question, QMessageBox::Yes | QMessageBox::No, request.owner);
    // A name that looks like HTML would otherwise be drawn as such, and could
    // hide itself and the question.
    box.setTextFormat(Qt::PlainText);
    // No is the default, so pressing Enter keeps the existing file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

FileDialogService& FileDialogs()
{
    return slot().Get();
}

FileDialogService* InstallFileDialogService(FileDialogService* service)
{
    return slot().Install(service);
}
