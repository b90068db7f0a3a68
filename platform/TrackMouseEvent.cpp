/*
 * Emulates leave tracking with one application-wide event filter, installed only while some window
 * is waiting: a request either posts WM_MOUSELEAVE at once or adds the window to a set, and the
 * filter posts the message on that window's first Leave and drops it. Cancelling or destroying the
 * window also drops it.
 */
#include "platform/TrackMouseEvent.h"

#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

namespace {

// Watches the whole application, ahead of every widget's own filters, while
// at least one window waits for its leave.
class LeaveTracker : public QObject {
public:
    static LeaveTracker& Instance()
    {
        static LeaveTracker* tracker = new LeaveTracker;  // outlives every widget
        return *tracker;
    }

    void Request(QWidget* window)
    {
        // A window not under the pointer is answered at once and never waits.
        if (!window->underMouse()) {
            PostMessage(window, WM_MOUSELEAVE, 0, 0);
            return;
        }
        if (waiting_.isEmpty())
            QCoreApplication::instance()->installEventFilter(this);
        if (!waiting_.contains(window)) {
            waiting_.insert(window);
            // Removal on destruction keeps no freed pointer in the set; UniqueConnection keeps a
            // window requested again after a leave to one connection.
            connect(window, &QObject::destroyed, this, &LeaveTracker::Cancel, Qt::UniqueConnection);
        }
    }

    void Cancel(QObject* window)
    {
        if (waiting_.remove(window) && waiting_.isEmpty())
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave && waiting_.contains(watched)) {
            Cancel(watched);
            PostMessage(static_cast<QWidget*>(watched), WM_MOUSELEAVE, 0, 0);
        }
        // Never consumes the event.
        return false;
    }

private:
    QSet<QObject*> waiting_;
};

}  // namespace

bool TrackMouseEvent(TRACKMOUSEEVENT* request)
{
    if (!request || request->cbSize != sizeof(TRACKMOUSEEVENT) || !request->hwndTrack)
        return false;
    LeaveTracker& tracker = LeaveTracker::Instance();
    if (request->dwFlags & TME_LEAVE) {
        if (request->dwFlags & TME_CANCEL)
            tracker.Cancel(request->hwndTrack);
        else
            tracker.Request(request->hwndTrack);
    }
    return true;
}
