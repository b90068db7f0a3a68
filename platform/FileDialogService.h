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
    bool confirmOverwrite = false; // Save: ask before an existing file is replaced
};

// Modal file dialogs through a replaceable service, so that tests record what
// was asked and answer as told without ever blocking.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The full path chosen, or "" when the operator cancels.
    virtual QString Show(const FileDialogRequest& request) = 0;
};

// The real service, on QFileDialog.
class QtFileDialogService : public FileDialogService {
public:
    QString Show(const FileDialogRequest& request) override;
};

// The service in use; the real one unless a test installed another.
FileDialogService& FileDialogs();
// Installs `service` (not owned) and returns the previous one; nullptr restores the real one.
FileDialogService* InstallFileDialogService(FileDialogService* service);
