#pragma once

#include <QString>

class QWidget;

// What one modal file dialog is asked to show.
struct FileDialogRequest {
    enum Kind { Open, Save };

    Kind kind = Open;
    QWidget* owner = nullptr;      // the dialog stays above this window
    QString title;
    QString folder;                // the folder it opens in
    QString filter;                // "Description (*.ext)"
};

// Modal file dialogs through a replaceable service, so that tests record what
// was asked and answer as told without ever blocking.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The full path chosen, or "" when the operator cancels. The Save dialog
    // does not ask before an existing file is replaced: the caller may still
    // change the name, so it asks with ConfirmOverwrite once the name is final.
    virtual QString Show(const FileDialogRequest& request) = 0;
    // Whether the existing file `path`, named through the Save dialog of
    // `request`, may be replaced: the Save dialog's own question.
    virtual bool ConfirmOverwrite(const FileDialogRequest& request, const QString& path) = 0;
};

// The real service, on QFileDialog.
class QtFileDialogService : public FileDialogService {
public:
    QString Show(const FileDialogRequest& request) override;
    bool ConfirmOverwrite(const FileDialogRequest& request, const QString& path) override;
};

// The service in use; the real one unless a test installed another.
FileDialogService& FileDialogs();
// Installs `service` (not owned) and returns the previous one; nullptr restores the real one.
FileDialogService* InstallFileDialogService(FileDialogService* service);
