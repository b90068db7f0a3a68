#pragma once

#include "platform/FileDialogService.h"

#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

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
    bool ConfirmOverwrite(const FileDialogRequest& request, const QString& path) override;

    // Paths chosen in the next dialogs, in order.
    void AnswerNext(const QString& path) { answers_.push_back(path); }

    // Answers to the next overwrite questions, in order; afterwards Yes.
    void AnswerOverwriteNext(bool replace) { overwriteAnswers_.push_back(replace); }
    // Runs while each overwrite question is open, as the operator or
    // another program may act before the answer comes.
    void WhileAsking(std::function<void(const QString& path)> action) { whileAsking_ = std::move(action); }

    const QVector<FileDialogRequest>& shown() const { return shown_; }
    // The paths the overwrite question was asked for.
    const QStringList& askedToOverwrite() const { return asked_; }
    void clear()
    {
        shown_.clear();
        asked_.clear();
    }

private:
    QVector<FileDialogRequest> shown_;
    std::deque<QString> answers_;
    QStringList asked_;
    std::deque<bool> overwriteAnswers_;
    std::function<void(const QString&)> whileAsking_;
    QString otherwise_;
    FileDialogService* previous_;
};
