#pragma once

#include "platform/FormTimer.h"

#include <QWidget>

class CommLog;
class QPlainTextEdit;

// The traffic log window: a tall, narrow tool window beside the main window
// that shows the log text and follows it five times a second. Entries are
// kept only while it is open; a double-click on the text clears the log.
// It deletes itself when closed.
class CommIndicator : public QWidget {
    Q_OBJECT
public:
    static const QString Caption;
    static constexpr int ClearAboveLength = 60000;

    explicit CommIndicator(CommLog& log, QWidget* parent = nullptr);
    ~CommIndicator() override;

    QPlainTextEdit* Text1 = nullptr;
    FormTimer Timer1{200, true};
    int LastLogLen = 0;

    void Text1_DblClick();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();

    CommLog& log_;
};
