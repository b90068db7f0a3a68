/*
 * Converts between twips and pixels at a fixed 15 twips per pixel, and reads and sets widget
 * geometry in twips.
 */
#include "platform/Twips.h"

#include "platform/Conversions.h"

#include <QWidget>

namespace Twips {

int ToPixels(double twips)
{
    // Twips off a multiple of 15 land on a whole pixel, so they may read back differently.
    return static_cast<int>(RoundHalfEven(twips / PerPixel));
}

int FromPixels(int pixels)
{
    return pixels * PerPixel;
}

int Left(const QWidget* w) { return FromPixels(w->x()); }
int Top(const QWidget* w) { return FromPixels(w->y()); }
int Width(const QWidget* w) { return FromPixels(w->width()); }
int Height(const QWidget* w) { return FromPixels(w->height()); }

// Each setter changes one coordinate and keeps the widget's other one as it is.
void SetLeft(QWidget* w, int twips) { w->move(ToPixels(twips), w->y()); }
void SetTop(QWidget* w, int twips) { w->move(w->x(), ToPixels(twips)); }
void SetWidth(QWidget* w, int twips) { w->resize(ToPixels(twips), w->height()); }
void SetHeight(QWidget* w, int twips) { w->resize(w->width(), ToPixels(twips)); }

void Move(QWidget* w, int left, int top)
{
    w->move(ToPixels(left), ToPixels(top));
}

void Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

}  // namespace Twips
