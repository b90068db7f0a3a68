/*
 * Hooks window procedures onto widgets through one shared event filter. InstallWindowProcedure
 * records a procedure in the dispatcher's table under its widget and links it to the procedure it
 * displaces. The filter then turns each event of a hooked widget into a message, hands it to the
 * front procedure and swallows the event. A procedure passes a message on with CallWindowProc. At
 * the end of the chain, CallWindowProc delivers the message straight to the widget's own event(),
 * past the filter, as the original event, a rebuilt one, or a WindowMessageEvent whose result
 * travels back up the chain.
 */
#include "platform/WindowProcedure.h"

#include "platform/WindowMessage.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

// Reaches the protected QWidget::event of any widget; the call stays virtual.
struct EventAccess : QWidget {
    using QWidget::event;
};

// Calls event() through a member pointer taken via EventAccess, so the widget's own override runs
// without sendEvent and its event filters, which would loop back into the dispatcher.
bool WidgetOwnEvent(QWidget* widget, QEvent* event)
{
    return (widget->*(&EventAccess::event))(event);
}

// The one event filter of every widget that has a window procedure: it turns
// the widget's events into messages for its procedure.
class Dispatcher : public QObject {
public:
    static Dispatcher& Instance()
    {
        static Dispatcher* dispatcher = new Dispatcher;  // outlives every widget
        return *dispatcher;
    }

    // Only the table entry goes; the destroyed widget's procedures are not deleted here.
    void Forget(QObject* gone) { procedures.remove(gone); }

    // Holds the front procedure of each hooked widget; the rest of each chain hangs off previous_.
    QHash<const QObject*, WindowProcedure*> procedures;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        WindowProcedure* procedure = procedures.value(watched);
        // Events of widgets without a procedure pass through untouched.
        if (!procedure || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const WindowMessage m = MessageFromEvent(widget, event);
        const qint32 result = procedure->WindowProc(widget, m.uMsg, m.wParam, m.lParam, event);
        // Writing the chain's result into a WindowMessageEvent lets whoever delivered it read what
        // the procedures returned.
        if (event->type() == WindowMessageEvent::EventType())
            static_cast<WindowMessageEvent*>(event)->result = result;
        return true;  // the widget has had the event, or its procedure kept it from it
    }
};

}  // namespace

WindowProcedure* InstallWindowProcedure(QWidget* hWnd, WindowProcedure* procedure)
{
    Dispatcher& dispatcher = Dispatcher::Instance();
    WindowProcedure* previous = dispatcher.procedures.value(hWnd);
    // Only the first procedure on a widget installs the filter and the destroyed hook; later ones
    // just push onto the chain. UniqueConnection stops a second connection when a widget is
    // emptied and hooked again.
    if (!previous) {
        hWnd->installEventFilter(&dispatcher);
        QObject::connect(hWnd, &QObject::destroyed, &dispatcher, &Dispatcher::Forget, Qt::UniqueConnection);
    }
    procedure->previous_ = previous;
    dispatcher.procedures.insert(hWnd, procedure);
    return previous;
}

void RemoveWindowProcedure(QWidget* hWnd, WindowProcedure* procedure)
{
    Dispatcher& dispatcher = Dispatcher::Instance();
    WindowProcedure* front = dispatcher.procedures.value(hWnd);
    if (!front)
        return;
    // Removing the front procedure promotes the one behind it; removing the only one also detaches
    // the filter.
    if (front == procedure) {
        if (procedure->previous_) {
            dispatcher.procedures.insert(hWnd, procedure->previous_);
        } else {
            dispatcher.procedures.remove(hWnd);
            hWnd->removeEventFilter(&dispatcher);
        }
    } else {
        // The chain is searched for the link that points at the procedure, and that link is moved
        // past it; a procedure not in the chain leaves the chain as it was.
        for (WindowProcedure* p = front; p; p = p->previous_)
            if (p->previous_ == procedure) {
                p->previous_ = procedure->previous_;
                break;
            }
    }
    // Cleared so that a later install starts the procedure from a fresh link.
    procedure->previous_ = nullptr;
}

WindowProcedure* GetWindowProcedure(const QWidget* hWnd)
{
    return Dispatcher::Instance().procedures.value(hWnd);
}

qint32 CallWindowProc(WindowProcedure* procedure, QWidget* hWnd, qint32 uMsg, qint32 wParam, qint32 lParam,
                      QEvent* carrier)
{
    // A non-null procedure is the next link of the chain and decides for itself.
    if (procedure)
        return procedure->WindowProc(hWnd, uMsg, wParam, lParam, carrier);
    if (!hWnd)
        return 0;

    const WindowMessage message{uMsg, wParam, lParam};
    // The carrier is reused with the possibly changed message and a cleared result, so the
    // widget's handler sees the current values and its own result is returned.
    if (carrier && carrier->type() == WindowMessageEvent::EventType()) {
        auto* e = static_cast<WindowMessageEvent*>(carrier);
        e->message = message;
        e->result = 0;
        WidgetOwnEvent(hWnd, e);
        return e->result;
    }
    // An unchanged message delivers the original event itself, so acceptance and other state go
    // straight back to Qt.
    if (carrier && MessageFromEvent(hWnd, carrier) == message)
        return WidgetOwnEvent(hWnd, carrier) ? 1 : 0;

    // The message was changed on its way: the widget gets the new one.
    if (std::unique_ptr<QEvent> rebuilt = EventFromMessage(hWnd, message)) {
        const bool recognised = WidgetOwnEvent(hWnd, rebuilt.get());
        // Copying acceptance onto the carrier lets Qt see whether the widget took the rebuilt
        // event.
        if (carrier)
            carrier->setAccepted(rebuilt->isAccepted());
        return recognised ? 1 : 0;
    }
    // Messages with no Qt event form reach the widget as a temporary WindowMessageEvent, including
    // non-mouse messages that were changed on the way.
    WindowMessageEvent e(uMsg, wParam, lParam);
    WidgetOwnEvent(hWnd, &e);
    return e.result;
}
