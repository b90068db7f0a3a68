#pragma once

#include "platform/FileDialogService.h"

// A file dialog that answers every request with one path, for programs that
// run the settings file unattended; an existing file is always replaced.
// Installed for the lifetime of the object.
class AnsweringFileDialog : public FileDialogService {
public:
    explicit AnsweringFileDialog(QString answer = QString()) : path(std::move(answer))
    {
        previous_ = InstallFileDialogService(this);
    }
    ~AnsweringFileDialog() override { InstallFileDialogService(previous_); }
    AnsweringFileDialog(const AnsweringFileDialog&) = delete;
    AnsweringFileDialog& operator=(const AnsweringFileDialog&) = delete;

    QString Show(const FileDialogRequest&) override { return path; }
    bool ConfirmOverwrite(const FileDialogRequest&, const QString&) override { return true; }

    QString path;

private:
    FileDialogService* previous_;
};
