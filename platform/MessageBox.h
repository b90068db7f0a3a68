#pragma once

#include <QString>

class QWidget;

// Modal message boxes with the forms runtime's style and answer numbers.
// The program shows them through the installed service so that tests can
// record what was shown and answer as told, without ever blocking.
namespace MsgBoxStyle {
constexpr int OkOnly = 0;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
}  // namespace MsgBoxStyle

namespace MsgBoxResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgBoxResult

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows `text` modally, as plain text; `title` empty means the program's own name.
    virtual int Show(const QString& text, int style, const QString& title, QWidget* owner) = 0;
};

// The real service, on QMessageBox.
class QtMessageBoxService : public MessageBoxService {
public:
    int Show(const QString& text, int style, const QString& title, QWidget* owner) override;
};

// The service in use; the real one unless a test installed another.
MessageBoxService& MessageBoxes();
// Installs `service` (not owned) and returns the previous one; nullptr restores the real one.
MessageBoxService* InstallMessageBoxService(MessageBoxService* service);

// Shorthand in the forms runtime's shape.
int MsgBox(const QString& text, int style = MsgBoxStyle::OkOnly, const QString& title = QString(),
           QWidget* owner = nullptr);
