#include "platform/FileDialogService.h"

#include "platform/ServiceSlot.h"

#include <QFileDialog>

namespace {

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
    return slot().Get();
}

FileDialogService* InstallFileDialogService(FileDialogService* service)
{
    return slot().Install(service);
}
