#pragma once

#include "platform/FileDialogService.h"

#include <QVector>
#include <deque>

// A file dialog service that records every dialog and answers as told.
// Installed for the lifetime of the object.
class RecordingFileDialog : public FileDialogService {
public:
    // `otherwise` answers every dialog past those told by AnswerNext; "" cancels.
    explicit RecordingFileDialog(QString otherwise = QString());
    ~RecordingFileDialog() override;
    RecordingFileDialog(const RecordingFileDialog&) = delete;
    RecordingFileDialog& operator=(const RecordingFileDialog&) = delete;

    QString Show(const FileDialogRequest& request) override;

    // Paths chosen in the next dialogs, in order.
    void AnswerNext(const QString& path) { answers_.push_back(path); }

    const QVector<FileDialogRequest>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    QVector<FileDialogRequest> shown_;
    std::deque<QString> answers_;
    QString otherwise_;
    FileDialogService* previous_;
};
