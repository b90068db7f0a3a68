#include "platform/InputGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

InputGuard::InputGuard(QObject* parent) : QObject(parent) {}

InputGuard::~InputGuard()
{
    if ((depth_ > 0 || heldButtons_) && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void InputGuard::setWindow(QWidget* window)
{
    window_ = window;
}

void InputGuard::setActive(bool on)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (on) {
        if (depth_++ == 0 && app)
            app->installEventFilter(this);
    } else if (depth_ > 0) {
        // A press held during the wait is followed to its release, which may come after.
        if (--depth_ == 0 && !heldButtons_ && app)
            app->removeEventFilter(this);
    }
}

bool InputGuard::EndsHeldPress(QEvent* event)
{
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (!(heldButtons_ & button))
        return false;
    heldButtons_ &= ~button;
    if (depth_ == 0 && !heldButtons_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    return true;
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (!window_ || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_)
        return false;
    // A control may act on a release alone (a push button lit by the pointer
    // does): the release of a dropped press is dropped too, even after the
    // wait. A new press after the wait means that release went elsewhere.
    if (event->type() == QEvent::MouseButtonRelease)
        return EndsHeldPress(event);
    if (depth_ == 0) {
        if (event->type() == QEvent::MouseButtonPress)
            EndsHeldPress(event);
        return false;
    }
    if (passage_ && passage_(target, event))
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        heldButtons_ |= static_cast<QMouseEvent*>(event)->button();
    // An accepted override keeps the key away from shortcuts as well; the
    // key press that follows is dropped like any other.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    return true;
}
