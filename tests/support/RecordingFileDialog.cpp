#include "support/RecordingFileDialog.h"

RecordingFileDialog::RecordingFileDialog() : previous_(InstallFileDialogService(this)) {}

RecordingFileDialog::~RecordingFileDialog()
{
    InstallFileDialogService(previous_);
}

QString RecordingFileDialog::Show(const FileDialogRequest& request)
{
    shown_.append(request);
    if (answers_.empty())
        return QString();
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}
