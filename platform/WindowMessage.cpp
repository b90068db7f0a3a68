/*
 * Translates between Qt events and Windows-style messages so that message-based code can run on
 * widgets. MessageFromEvent maps mouse, wheel and a set of window events to message numbers with
 * packed parameters, passes a WindowMessageEvent's own message through, and numbers any other
 * event as QtEventMessageBase plus its type; EventFromMessage rebuilds a QMouseEvent from a mouse
 * message. SendMessage delivers synchronously and returns the event's result; PostMessage queues
 * the event for later.
 */
#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Values in the high word of wParam that tell the two extra buttons apart.
constexpr int XBUTTON1 = 1;
constexpr int XBUTTON2 = 2;

// Only the three main buttons, Shift and Control have flags; Alt and the extra buttons are
// dropped.
qint32 KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    qint32 state = 0;
    if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
    if (buttons & Qt::RightButton) state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
    return state;
}

Qt::MouseButtons ButtonsOf(qint32 keyState)
{
    Qt::MouseButtons buttons;
    if (keyState & MK_LBUTTON) buttons |= Qt::LeftButton;
    if (keyState & MK_RBUTTON) buttons |= Qt::RightButton;
    if (keyState & MK_MBUTTON) buttons |= Qt::MiddleButton;
    return buttons;
}

Qt::KeyboardModifiers ModifiersOf(qint32 keyState)
{
    Qt::KeyboardModifiers modifiers;
    if (keyState & MK_SHIFT) modifiers |= Qt::ShiftModifier;
    if (keyState & MK_CONTROL) modifiers |= Qt::ControlModifier;
    return modifiers;
}

// The first message of the down / up / double-click triple for a button; 0 for none.
qint32 ButtonMessageBase(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return WM_LBUTTONDOWN;
    case Qt::RightButton: return WM_RBUTTONDOWN;
    case Qt::MiddleButton: return WM_MBUTTONDOWN;
    case Qt::BackButton:
    case Qt::ForwardButton: return WM_XBUTTONDOWN;
    default: return 0;
    }
}

WindowMessage MouseMessage(const QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    WindowMessage m{WM_MOUSEMOVE, KeyState(e->buttons(), e->modifiers()), MakeLParam(at.x(), at.y())};
    if (e->type() == QEvent::MouseMove)
        return m;
    const qint32 base = ButtonMessageBase(e->button());
    // Any other button falls back to the generic numbering with empty parameters.
    if (base == 0)
        return {QtEventMessageBase + e->type(), 0, 0};
    // Anything neither press nor release counts as a double click, step 2.
    const int step = e->type() == QEvent::MouseButtonPress ? 0 : e->type() == QEvent::MouseButtonRelease ? 1 : 2;
    m.uMsg = base + step;
    // Back adds XBUTTON1 << 16, that is 65536, above the key state.
    if (base == WM_XBUTTONDOWN)
        m.wParam |= (e->button() == Qt::BackButton ? XBUTTON1 : XBUTTON2) << 16;
    return m;
}

}  // namespace

WindowMessageEvent::WindowMessageEvent(qint32 uMsg, qint32 wParam, qint32 lParam)
    : QEvent(EventType()), message{uMsg, wParam, lParam}
{
}

QEvent::Type WindowMessageEvent::EventType()
{
    // Registered once on first use, so every WindowMessageEvent shares one type id.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WindowMessage MessageFromEvent(const QWidget* receiver, const QEvent* event)
{
    Q_UNUSED(receiver);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return MouseMessage(static_cast<const QMouseEvent*>(event));
    case QEvent::Wheel: {
        const auto* e = static_cast<const QWheelEvent*>(event);
        // The wheel puts global coordinates in lParam, the mouse messages local ones; the key
        // state is cut to the low word so the delta fills the high one, e.g. 120 becomes 120 <<
        // 16.
        const QPoint at = e->globalPosition().toPoint();
        const qint32 state = KeyState(e->buttons(), e->modifiers()) & 0xFFFF;
        return {WM_MOUSEWHEEL, state | (e->angleDelta().y() << 16), MakeLParam(at.x(), at.y())};
    }
    case QEvent::Move: return {WM_MOVE, 0, 0};
    case QEvent::Resize: return {WM_SIZE, 0, 0};
    case QEvent::FocusIn: return {WM_SETFOCUS, 0, 0};
    case QEvent::FocusOut: return {WM_KILLFOCUS, 0, 0};
    case QEvent::EnabledChange: return {WM_ENABLE, 0, 0};
    case QEvent::Paint: return {WM_PAINT, 0, 0};
    case QEvent::Close: return {WM_CLOSE, 0, 0};
    // Show and Hide share one message, told apart by wParam 1 or 0.
    case QEvent::Show: return {WM_SHOWWINDOW, 1, 0};
    case QEvent::Hide: return {WM_SHOWWINDOW, 0, 0};
    case QEvent::KeyPress: return {WM_KEYDOWN, 0, 0};
    case QEvent::KeyRelease: return {WM_KEYUP, 0, 0};
    case QEvent::Timer: return {WM_TIMER, 0, 0};
    default:
        // The registered type is not a constant, so it cannot be a case label.
        if (event->type() == WindowMessageEvent::EventType())
            return static_cast<const WindowMessageEvent*>(event)->message;
        return {QtEventMessageBase + event->type(), 0, 0};
    }
}

std::unique_ptr<QEvent> EventFromMessage(const QWidget* receiver, const WindowMessage& message)
{
    QEvent::Type type;
    Qt::MouseButton button = Qt::NoButton;
    const qint32 m = message.uMsg;
    if (m == WM_MOUSEMOVE) {
        type = QEvent::MouseMove;
    } else if (m >= WM_LBUTTONDOWN && m <= WM_MBUTTONDBLCLK && m != WM_MOUSEWHEEL) {
        // Offsets from WM_LBUTTONDOWN form triples of down, up and double click: offset 4 gives
        // step 4 % 3 = 1, a release, and triple 4 / 3 = 1, the right button.
        const int step = (m - WM_LBUTTONDOWN) % 3;
        type = step == 0 ? QEvent::MouseButtonPress : step == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
        const int which = (m - WM_LBUTTONDOWN) / 3;
        button = which == 0 ? Qt::LeftButton : which == 1 ? Qt::RightButton : Qt::MiddleButton;
    } else if (m >= WM_XBUTTONDOWN && m <= WM_XBUTTONDBLCLK) {
        const int step = m - WM_XBUTTONDOWN;
        type = step == 0 ? QEvent::MouseButtonPress : step == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
        button = HighWord(message.wParam) == XBUTTON1 ? Qt::BackButton : Qt::ForwardButton;
    } else {
        // Other messages have no mouse event; the caller gets null.
        return nullptr;
    }
    const QPointF local(LowWord(message.lParam), HighWord(message.lParam));
    const QPointF global = receiver ? QPointF(receiver->mapToGlobal(local.toPoint())) : local;
    return std::make_unique<QMouseEvent>(type, local, global, button, ButtonsOf(message.wParam),
                                         ModifiersOf(message.wParam));
}

qint32 SendMessage(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam)
{
    // Delivered before sendEvent returns, so its result is ready to read.
    WindowMessageEvent event(uMsg, wParam, lParam);
    QCoreApplication::sendEvent(hWnd, &event);
    return event.result;
}

void PostMessage(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam)
{
    // Heap-allocated because the queue delivers it later; Qt's event queue owns and deletes it.
    QCoreApplication::postEvent(hWnd, new WindowMessageEvent(uMsg, wParam, lParam));
}
