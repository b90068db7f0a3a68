#pragma once

class QColor;
class QPainter;

// One solid line of the drawn controls, from (x1, y1) towards (x2, y2) with
// the end point itself left unpainted, in either direction. A pen of width w
// covers the w rows (or columns) that start w / 2 before the line's own. Only
// horizontal and vertical lines are drawn; the controls need no other.
void DrawSolidLine(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour, int width = 1);
