// The fader's input: the hover on the thumb, the drag, the arrow keys.
#include "controls/C_ScrollBar/C_ScrollBar.h"

#include "controls/common/HandCursor.h"
#include "platform/Conversions.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const QString HoverIn = QStringLiteral("In");

// Left and right bounds of the thumb's hover box and of the drag band.
constexpr double BandLeft = 33;
constexpr double BandRight = 69;

}  // namespace

bool C_ScrollBar::InHoverBox(const QPointF& pos) const
{
    const float x = static_cast<float>(pos.x());
    const float y = static_cast<float>(pos.y());
    return x >= BandLeft && x <= BandRight && y >= thumbY_ - 6 && y <= thumbY_ + 6;
}

bool C_ScrollBar::InDragBand(const QPointF& pos) const
{
    const float x = static_cast<float>(pos.x());
    const float y = static_cast<float>(pos.y());
    return x >= BandLeft && x <= BandRight && y >= 0 && y <= height();
}

void C_ScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!enabled_)
        return;
    const QPointF pos = event->position();

    const bool onThumb = InHoverBox(pos);
    if (onThumb && hoverMarker_ != HoverIn)
        EnterHover();
    else if (!onThumb && hoverMarker_ == HoverIn)
        LeaveHover();

    if (!InDragBand(pos))
        dragging_ = false;
    if (dragging_)
        DragTo(static_cast<float>(pos.y()));
}

// The mouse is captured while the pointer is on the thumb, so that the move
// that leaves it arrives here even when it lands outside the control.
void C_ScrollBar::EnterHover()
{
    hoverMarker_ = HoverIn;
    grabMouse();
    setCursor(HandCursor());
    mouseOver_ = true;
    emit MouseIn();
    keyArmed_ = true;
    Redraw();
    setFocus(Qt::MouseFocusReason);
}

void C_ScrollBar::LeaveHover()
{
    hoverMarker_.clear();
    if (mouseGrabber() == this)
        releaseMouse();
    unsetCursor();
    mouseOver_ = false;
    keyArmed_ = false;
    Redraw();
}

// The value follows the pointer's row; Scroll reports each new value once,
// after the value box and the thumb show it.
void C_ScrollBar::DragTo(double y)
{
    const double steps = (y - trackTop_ - 8) / static_cast<double>(pixelsPerStep_);
    value_ = ClampValue(RoundHalfEven(maxValue_ - steps));
    FormatValueTip();
    Redraw();
    if (value_ != lastScrollValue_) {
        emit Scroll();  // the handler is connected directly: it has returned here
        lastScrollValue_ = value_;
    }
}

void C_ScrollBar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (enabled_ && hoverMarker_ == HoverIn) {
        dragging_ = true;
        lastScrollValue_ = value_;
    }
}

void C_ScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    dragging_ = false;
}

void C_ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Keys only mean something while the pointer rests on the thumb; until
    // then the fader takes every key so that none reaches another control.
    if (!enabled_ || !keyArmed_) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        if (value_ <= 0)
            return;
        --value_;
    } else if (event->key() == Qt::Key_Up) {
        if (value_ >= maxValue_)
            return;
        ++value_;
    } else {
        event->ignore();
        return;
    }
    FormatValueTip();
    emit Scroll();
    Redraw();
    MoveCursorToThumb();
}

// Keeps the pointer on the thumb as the thumb steps, so that the hover, and
// with it the arrow keys, stays on.
void C_ScrollBar::MoveCursorToThumb()
{
    const QPoint pointer = QCursor::pos(screen());
    const int windowTop = mapToGlobal(QPoint(0, 0)).y();
    QCursor::setPos(screen(), pointer.x(), windowTop + thumbY_);
}

void C_ScrollBar::focusOutEvent(QFocusEvent* event)
{
    SkinnedControl::focusOutEvent(event);
    dragging_ = false;
    if (hoverMarker_ == HoverIn)
        LeaveHover();
}

// A hidden fader cannot have the pointer on its thumb: let go of the mouse.
void C_ScrollBar::hideEvent(QHideEvent* event)
{
    SkinnedControl::hideEvent(event);
    dragging_ = false;
    if (hoverMarker_ == HoverIn)
        LeaveHover();
}
