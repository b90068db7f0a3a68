/*
 * Builds the requests behind the settings file's Open and Save dialogs and the overwrite question,
 * and passes each to the FileDialogs service. All three use one request shape that differs only in
 * kind and title.
 */
#include "params/ConfigFileDialogs.h"

#include "platform/FileDialogService.h"

#include <QCoreApplication>

const char* const OpenDialogTitle = "浏览配置文件";
const char* const SaveDialogTitle = "保存配置文件";
const char* const ConfigFileFilter = "配置文件 (*.txt)";

namespace {

FileDialogRequest Request(FileDialogRequest::Kind kind, QWidget* owner)
{
    FileDialogRequest request;
    request.kind = kind;
    request.owner = owner;
    request.title = QString::fromUtf8(kind == FileDialogRequest::Open ? OpenDialogTitle : SaveDialogTitle);
    // Always the program's folder, never the one the previous dialog ended in.
    request.folder = QCoreApplication::applicationDirPath();
    request.filter = QString::fromUtf8(ConfigFileFilter);
    return request;
}

}  // namespace

QString ShowOpenDialog(QWidget* owner)
{
    return FileDialogs().Show(Request(FileDialogRequest::Open, owner));
}

QString ShowSaveDialog(QWidget* owner)
{
    return FileDialogs().Show(Request(FileDialogRequest::Save, owner));
}

bool ConfirmSaveOver(QWidget* owner, const QString& path)
{
    // Made as a Save request, so the question carries the Save dialog's title, folder and owner.
    return FileDialogs().ConfirmOverwrite(Request(FileDialogRequest::Save, owner), path);
}
