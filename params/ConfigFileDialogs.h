#pragma once

#include <QString>

class QWidget;

// The dialogs that name a settings file. Each opens in the program's own
// folder, over `owner` (the main window), and gives the full path chosen or
// "" when the operator cancels. Neither adds an extension.
extern const char* const OpenDialogTitle;
extern const char* const SaveDialogTitle;
extern const char* const ConfigFileFilter;

QString ShowOpenDialog(QWidget* owner);
// Does not ask about an existing file: the name may still change.
QString ShowSaveDialog(QWidget* owner);
// The Save dialog's question whether the existing file `path` may be replaced.
bool ConfirmSaveOver(QWidget* owner, const QString& path);
