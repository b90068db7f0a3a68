#pragma once

#include <QtGlobal>

class QEvent;
class QWidget;

// A procedure put in front of a widget's own event handling: it sees every
// event of the widget as a window message and decides what reaches the
// widget. Procedures chain: each passes messages on to the one behind it,
// the last one to the widget itself.
//
// Event filters that were installed on the widget before its first procedure
// no longer see its events: the procedures deliver them to the widget.
class WindowProcedure {
public:
    // `carrier` is the Qt event the message came in; it is passed on as it is
    // while the message is unchanged.
    virtual qint32 WindowProc(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam, QEvent* carrier) = 0;

    // The procedure this one passes messages on to; null is the widget itself.
    WindowProcedure* PreviousProcedure() const { return previous_; }

protected:
    ~WindowProcedure() = default;

private:
    friend WindowProcedure* InstallWindowProcedure(QWidget*, WindowProcedure*);
    friend void RemoveWindowProcedure(QWidget*, WindowProcedure*);
    WindowProcedure* previous_ = nullptr;
};

// Puts `procedure` in front of the widget's chain; returns the procedure it
// passes on to (null: the widget's own handling).
WindowProcedure* InstallWindowProcedure(QWidget* hWnd, WindowProcedure* procedure);
// Takes `procedure` out of the widget's chain wherever it stands, so that
// procedures may be removed in any order; with the last one gone the widget
// handles its events alone again.
void RemoveWindowProcedure(QWidget* hWnd, WindowProcedure* procedure);
// The procedure in front of the widget's chain; null when it has none.
WindowProcedure* GetWindowProcedure(const QWidget* hWnd);

// Runs `procedure` for one message; null runs the widget's own event handling
// with the message, rebuilt as a Qt event when it is no longer the carrier's.
// For a Qt event the result is 1 when the widget recognised it, else 0; for a
// WindowMessageEvent it is the result the widget set.
qint32 CallWindowProc(WindowProcedure* procedure, QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam,
                      QEvent* carrier);
