// The window frame: dragging by the bare skin, the log key and the exit.
#include "controls/C_Button/C_Button.h"
#include "link/RS232Port.h"
#include "mainwindow/MainFrm.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

const QString ExitQuestion = QStringLiteral("确定要退出应用程序吗？");
constexpr int LogKey = 'w';

// The character code a key press types, 0 for none. Alt and Meta chords are
// commands, not typing.
int KeyAsciiOf(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier) || key.text().isEmpty())
        return 0;
    return key.text().at(0).unicode();
}

// The window sees every key typed into it before the control with the focus
// does, and leaves the key to that control. The faders keep every key they
// get, so this watches the application's key presses rather than the
// window's own.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(MainFrm& window) : QObject(&window), window_(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // A key its control ignores passes here again on its way to the
        // control's parents; showing the log window twice changes nothing.
        if (static_cast<QWidget*>(watched)->window() == &window_ && window_.isEnabled() && !window_.IsHeld())
            window_.Form_KeyPress(KeyAsciiOf(*static_cast<QKeyEvent*>(event)));
        return false;
    }

private:
    MainFrm& window_;
};

// Labels, caption strips and the frames' backgrounds are painted skin with no
// handling of their own: a press on them drags the window like one on the
// window itself. Any control under the pointer keeps the mouse to itself,
// even where it leaves a press unhandled.
bool OnBareSkin(const MainFrm& window, QPoint pos)
{
    for (QWidget* w = window.childAt(pos); w && w != &window; w = w->parentWidget()) {
        const bool skin = qobject_cast<QLabel*>(w) || w == window.Frame1 || w == window.Frame2;
        if (!skin)
            return false;
    }
    return true;
}

// The frame's own input sends nothing: the log key, and a press on the bare
// skin that starts a drag (moves and releases are never held).
bool IsFrameInput(const MainFrm& window, const QWidget& target, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return KeyAsciiOf(static_cast<const QKeyEvent&>(event)) == LogKey;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return OnBareSkin(window, target.mapTo(&window, static_cast<const QMouseEvent&>(event).position().toPoint()));
    default:
        return false;
    }
}

// Where a newly made log window goes: beside the main window, on its right
// when it fits on the screen, else on its left.
QPoint BesideWindow(const QWidget& window, const QWidget& log)
{
    const QRect frame = window.frameGeometry();
    const QScreen* screen = window.screen();
    const QRect area = screen ? screen->availableGeometry() : frame;
    const int width = log.frameGeometry().width();
    const int x = frame.right() + 1 + width <= area.right() + 1 ? frame.right() + 1 : qMax(area.left(), frame.left() - width);
    return {x, qMax(area.top(), frame.top())};
}

}  // namespace

void MainFrm::ConnectFrame()
{
    GetCursorPos = [this] { return QCursor::pos(screen()); };
    setMouseTracking(true);  // moves over the bare skin reset the buttons' faces
    new KeyPreview(*this);
    // A command waiting for its reply holds the window's input, but not the
    // frame's: the operator may still open the log or move the window.
    inputGuard_.setWindow(this);
    inputGuard_.setPassage([this](QWidget* target, QEvent* event) { return IsFrameInput(*this, *target, *event); });
    connect(&Link, &DeviceLink::WaitsForReply, &inputGuard_, &InputGuard::setActive);
    CloseWhenIdle.setParent(this);
    connect(&CloseWhenIdle, &FormTimer::Timer, this, [this] {
        if (Link.Waiting || IsHeld() || QApplication::activeModalWidget())
            return;
        CloseWhenIdle.setEnabled(false);
        close();
    });
}

void MainFrm::Form_KeyPress(int KeyAscii)
{
    if (KeyAscii != LogKey)
        return;
    // One log window at most; closing it deletes it, and the next w makes a
    // new one that shows the kept text.
    if (!commIndicator_) {
        commIndicator_ = new CommIndicator(Link.Log);
        commIndicator_->move(BesideWindow(*this, *commIndicator_));
    }
    commIndicator_->show();
    commIndicator_->raise();
    commIndicator_->activateWindow();
}

void MainFrm::Form_MouseDown()
{
    DragStart = GetCursorPos();
    Dragging = true;
}

void MainFrm::Form_MouseMove()
{
    if (windowState() & Qt::WindowMaximized)
        return;
    const QPoint cursor = GetCursorPos();
    if (Dragging) {
        move(pos() + (cursor - DragStart));
        DragStart = cursor;
    }
    // The pointer is on the bare window again: no button may keep a hover
    // or pressed face whose leave went unseen.
    for (C_Button* button : C_Button1)
        button->setState(0);
}

void MainFrm::Form_MouseUp()
{
    Dragging = false;
}

void MainFrm::Form_QueryUnload(int& Cancel)
{
    if (MsgBox(ExitQuestion, MsgBoxStyle::YesNo, QString(), this) != MsgBoxResult::Yes)
        Cancel = 1;
}

void MainFrm::Form_Unload()
{
    RS232Port::CloseComPort();
    Program::End();
}

void MainFrm::mousePressEvent(QMouseEvent* event)
{
    // A held window starts nothing, a drag included, as a disabled one would.
    if (IsHeld() || !OnBareSkin(*this, event->position().toPoint())) {
        event->ignore();
        return;
    }
    Form_MouseDown();
}

void MainFrm::mouseMoveEvent(QMouseEvent* event)
{
    // A release that never reached the window (a message box took the mouse
    // in between) must not leave the window stuck to the pointer.
    if (Dragging && event->buttons() == Qt::NoButton)
        Dragging = false;
    if (!Dragging && !OnBareSkin(*this, event->position().toPoint())) {
        event->ignore();
        return;
    }
    Form_MouseMove();
}

void MainFrm::mouseReleaseEvent(QMouseEvent*)
{
    Form_MouseUp();
}

void MainFrm::closeEvent(QCloseEvent* event)
{
    // A command waiting for its reply, or a transfer holding the window,
    // runs inside this window: the question waits until it is over.
    if (Link.Waiting || IsHeld()) {
        event->ignore();
        CloseWhenIdle.setEnabled(true);
        return;
    }
    int Cancel = 0;
    Form_QueryUnload(Cancel);
    if (Cancel) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}
