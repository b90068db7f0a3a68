#include "support/RecordingFileDialog.h"

RecordingFileDialog::RecordingFileDialog(QString otherwise)
    : otherwise_(std::move(otherwise)), previous_(InstallFileDialogService(this))
{
}

RecordingFileDialog::~RecordingFileDialog()
{
    InstallFileDialogService(previous_);
}

QString RecordingFileDialog::Show(const FileDialogRequest& request)
{
    shown_.append(request);
    if (answers_.empty())
        return otherwise_;
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}
