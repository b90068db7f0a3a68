#include "platform/InputGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

InputGuard::InputGuard(QObject* parent) : QObject(parent) {}

InputGuard::~InputGuard()
{
    if (depth_ > 0 && QCoreApplication::instance())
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
        if (--depth_ == 0 && app)
            app->removeEventFilter(this);
    }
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
        break;
    default:
        return false;
    }
    if (!window_ || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_ || (passage_ && passage_(target, event)))
        return false;
    // An accepted override keeps the key away from shortcuts as well; the
    // key press that follows is dropped like any other.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    return true;
}
