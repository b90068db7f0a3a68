#pragma once

#include <QEvent>
#include <QtGlobal>

#include <memory>

class QWidget;

// Window messages, the numbers a window procedure sees. Qt's events are
// translated to them where a message of the same meaning exists; every other
// event arrives as QtEventMessageBase + its QEvent type, clear of every
// message number below.
constexpr qint32 WM_MOVE = 0x0003;
constexpr qint32 WM_SIZE = 0x0005;
constexpr qint32 WM_SETFOCUS = 0x0007;
constexpr qint32 WM_KILLFOCUS = 0x0008;
constexpr qint32 WM_ENABLE = 0x000A;
constexpr qint32 WM_PAINT = 0x000F;
constexpr qint32 WM_CLOSE = 0x0010;
constexpr qint32 WM_SHOWWINDOW = 0x0018;
constexpr qint32 WM_KEYDOWN = 0x0100;
constexpr qint32 WM_KEYUP = 0x0101;
constexpr qint32 WM_TIMER = 0x0113;
constexpr qint32 WM_MOUSEMOVE = 0x0200;
constexpr qint32 WM_LBUTTONDOWN = 0x0201;
constexpr qint32 WM_LBUTTONUP = 0x0202;
constexpr qint32 WM_LBUTTONDBLCLK = 0x0203;
constexpr qint32 WM_RBUTTONDOWN = 0x0204;
constexpr qint32 WM_RBUTTONUP = 0x0205;
constexpr qint32 WM_RBUTTONDBLCLK = 0x0206;
constexpr qint32 WM_MBUTTONDOWN = 0x0207;
constexpr qint32 WM_MBUTTONUP = 0x0208;
constexpr qint32 WM_MBUTTONDBLCLK = 0x0209;
constexpr qint32 WM_MOUSEWHEEL = 0x020A;
constexpr qint32 WM_XBUTTONDOWN = 0x020B;
constexpr qint32 WM_XBUTTONUP = 0x020C;
constexpr qint32 WM_XBUTTONDBLCLK = 0x020D;
constexpr qint32 WM_MOUSELEAVE = 0x02A3;
constexpr qint32 WM_USER = 0x0400;
constexpr qint32 QtEventMessageBase = 0x10000;

// Key and button state in the wParam of the mouse messages.
constexpr qint32 MK_LBUTTON = 0x0001;
constexpr qint32 MK_RBUTTON = 0x0002;
constexpr qint32 MK_SHIFT = 0x0004;
constexpr qint32 MK_CONTROL = 0x0008;
constexpr qint32 MK_MBUTTON = 0x0010;

// The lParam of the mouse messages: x in the low word, y in the high word,
// each a signed 16-bit client coordinate in pixels.
constexpr qint32 MakeLParam(int low, int high)
{
    return static_cast<qint32>((static_cast<quint32>(high & 0xFFFF) << 16) | static_cast<quint32>(low & 0xFFFF));
}
constexpr int LowWord(qint32 value) { return static_cast<qint16>(value & 0xFFFF); }
constexpr int HighWord(qint32 value) { return static_cast<qint16>((static_cast<quint32>(value) >> 16) & 0xFFFF); }

struct WindowMessage {
    qint32 uMsg = 0;
    qint32 wParam = 0;
    qint32 lParam = 0;
    friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

// A message with no Qt event of its own (WM_MOUSELEAVE, WM_USER + n, ...),
// delivered to a widget's event(). A widget that handles it sets `result`.
class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(qint32 uMsg, qint32 wParam, qint32 lParam);
    static QEvent::Type EventType();

    WindowMessage message;
    qint32 result = 0;
};

// The message a Qt event stands for, as `receiver` sees it.
WindowMessage MessageFromEvent(const QWidget* receiver, const QEvent* event);

// A Qt event for a mouse message (positions relative to `receiver`); null for
// every other message, which travels as a WindowMessageEvent instead.
std::unique_ptr<QEvent> EventFromMessage(const QWidget* receiver, const WindowMessage& message);

// Delivers a message at once and returns the result of its window procedure.
qint32 SendMessage(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam);
// Queues a message; it arrives when the event loop runs.
void PostMessage(QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam);
