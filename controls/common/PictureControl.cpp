/*
 * Gives picture controls their shared behaviour. The face that a subclass's fields select is shown
 * through the face stack, and the twips size rule becomes Qt's minimum and maximum sizes. A left
 * press and release inside the control emits Click, and each resize renews the window region.
 */
#include "controls/common/PictureControl.h"

#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {
int ToPixels(int twips)
{
    // A bound at or above AnySize turns into Qt's largest widget size, so that side is left open.
    return twips >= PictureControl::AnySize ? QWIDGETSIZE_MAX : Twips::ToPixels(twips);
}

QSize ToPixels(const QSize& twips)
{
    return {ToPixels(twips.width()), ToPixels(twips.height())};
}
}  // namespace

PictureControl::PictureControl(QWidget* parent) : SkinnedControl(parent), faces_(this) {}

void PictureControl::ShowState()
{
    faces_.Show(SelectedFace());
}

void PictureControl::ApplySizeRule()
{
    const SizeRule rule = SizeRuleTwips();
    // Widening the bounds first keeps Qt from clamping to a stale rule half-way.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize minimum = ToPixels(rule.minimum);
    const QSize maximum = ToPixels(rule.maximum);
    setMaximumSize(maximum);
    setMinimumSize(minimum);
    // For example, a 100 x 10 pixel widget under a rule of 20..40 wide and 15..open high comes out
    // 40 x 15.
    resize(size().boundedTo(maximum).expandedTo(minimum));
    SetWindowRegion();
}

QSize PictureControl::FaceTwips(int index) const
{
    const QSize pixels = faces_.FaceSize(index);
    return {Twips::FromPixels(pixels.width()), Twips::FromPixels(pixels.height())};
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the control, or after a press with another button, ends the press without
    // a click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit Click();
}

void PictureControl::resizeEvent(QResizeEvent* event)
{
    SkinnedControl::resizeEvent(event);
    SetWindowRegion();
}

void PictureControl::showEvent(QShowEvent* event)
{
    SkinnedControl::showEvent(event);
    ShowState();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (backColor_.isValid())
        QPainter(this).fillRect(rect(), backColor_);
}
