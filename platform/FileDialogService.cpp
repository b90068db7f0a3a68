#include "platform/FileDialogService.h"

#include <QFileDialog>

namespace {

QtFileDialogService& realService()
{
    static QtFileDialogService service;
    return service;
}

FileDialogService* current = nullptr;

}  // namespace

QString QtFileDialogService::Show(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner, request.title, request.folder, request.filter);
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

FileDialogService& FileDialogs()
{
    return current ? *current : realService();
}

FileDialogService* InstallFileDialogService(FileDialogService* service)
{
    FileDialogService* previous = current ? current : &realService();
    current = service == &realService() ? nullptr : service;
    return previous;
}
