#pragma once

#include <QPoint>

class QWidget;

// Window positions and sizes are kept in twips, as the layouts are designed;
// the screen is fixed at 96 DPI, so one pixel is 15 twips.
namespace Twips {

constexpr int PerPixel = 15;

int ToPixels(double twips);
int FromPixels(int pixels);

// The extender properties of a control placed on a window, in twips.
int Left(const QWidget* w);
int Top(const QWidget* w);
int Width(const QWidget* w);
int Height(const QWidget* w);
void SetLeft(QWidget* w, int twips);
void SetTop(QWidget* w, int twips);
void SetWidth(QWidget* w, int twips);
void SetHeight(QWidget* w, int twips);
void Move(QWidget* w, int left, int top);
void Place(QWidget* w, int left, int top, int width, int height);

}  // namespace Twips
