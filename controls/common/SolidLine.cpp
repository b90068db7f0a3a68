/*
 * Paints axis-aligned lines as filled rectangles; a diagonal or zero-length line draws nothing.
 */
#include "controls/common/SolidLine.h"

#include <QColor>
#include <QPainter>

#include <cstdlib>

void DrawSolidLine(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour, int width)
{
    const int before = width / 2;
    if (y1 == y2 && x1 != x2) {
        // From x 10 to 4 the fill covers 5..10, so the start is painted and the end point 4 is
        // not.
        const int left = x1 < x2 ? x1 : x2 + 1;
        painter.fillRect(left, y1 - before, std::abs(x2 - x1), width, colour);
    } else if (x1 == x2 && y1 != y2) {
        const int top = y1 < y2 ? y1 : y2 + 1;
        painter.fillRect(x1 - before, top, width, std::abs(y2 - y1), colour);
    }
}
