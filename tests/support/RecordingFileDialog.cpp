/*
 * Stands in for the installed file dialog service while it lives, restoring the previous one
 * after; each dialog or overwrite question is recorded, then answered from its queue, or by a
 * default once that is empty.
 */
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

bool RecordingFileDialog::ConfirmOverwrite(const FileDialogRequest&, const QString& path)
{
    asked_.append(path);
    // The action runs before the answer is taken.
    if (whileAsking_)
        whileAsking_(path);
    if (overwriteAnswers_.empty())
        return true;
    const bool answer = overwriteAnswers_.front();
    overwriteAnswers_.pop_front();
    return answer;
}
