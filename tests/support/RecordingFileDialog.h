#pragma once

#include "platform/FileDialogService.h"

#include <QVector>
#include <deque>

// A file dialog service that records every dialog and answers as told.
// Installed for the lifetime of the object.
class RecordingFileDialog : public FileDialogService {
public:
    RecordingFileDialog();
    ~RecordingFileDialog() override;

    QString Show(const FileDialogRequest& request) override;

    // Paths chosen in the next dialogs, in order; afterwards "" (cancelled).
    void AnswerNext(const QString& path) { answers_.push_back(path); }

    const QVector<FileDialogRequest>& shown() const { return shown_; }

private:
    QVector<FileDialogRequest> shown_;
    std::deque<QString> answers_;
    FileDialogService* previous_;
};
