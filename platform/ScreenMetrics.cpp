/*
 * Converts pixel sizes to twips at 1440 per inch, using a given DPI or the primary screen's
 * logical DPI per axis.
 */
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

ScreenMetrics ScreenMetrics::FromPixels(int width, int height, float dpi)
{
    // At 96 DPI, 15 twips per pixel: 1024 pixels give 15360 twips.
    const float perPixel = 1440.0f / dpi;
    return {width * perPixel, height * perPixel, perPixel, perPixel};
}

ScreenMetrics CurrentScreenMetrics()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, a zero size at 15 twips per pixel.
    if (!screen)
        return ScreenMetrics::FromPixels(0, 0);
    const QSize size = screen->size();
    ScreenMetrics m;
    m.twipsPerPixelX = 1440.0f / static_cast<float>(screen->logicalDotsPerInchX());
    m.twipsPerPixelY = 1440.0f / static_cast<float>(screen->logicalDotsPerInchY());
    m.widthTwips = size.width() * m.twipsPerPixelX;
    m.heightTwips = size.height() * m.twipsPerPixelY;
    return m;
}
