/*
 * Draws the shared pieces of the skin's large pictures: gradient or flat fills finished with
 * bevelled edges, a brushed chassis that looks the same on every run, and lettering whose covered
 * rectangle is measured. Plate, TitleBar and Well each fill a rectangle and then call Bevel,
 * raised for plates and bars and sunken for wells. Engraved draws a dark shadow one pixel down and
 * right, then the text, and returns the ink rectangle so callers can test lettering against other
 * areas.
 */
#include "PanelArt.h"

#include "Painter.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace PanelArt {

// Rings are drawn one pixel further inward each time. Antialiasing is off so each one-pixel line
// falls on whole pixels. With depth 2, ring 0 uses the strong colours and ring 1 the softer ones.
void Bevel(QPainter& p, const QRect& r, bool raised, int depth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor light = raised ? QColor(0x78, 0x7B, 0x7B) : QColor(0x1C, 0x1D, 0x1D);
    const QColor dark = raised ? QColor(0x1C, 0x1D, 0x1D) : QColor(0x6A, 0x6D, 0x6D);
    for (int i = 0; i < depth; ++i) {
        // The outer ring is the stronger one; the inner ring softens it.
        QColor l = light, d = dark;
        if (i > 0) {
            l = raised ? QColor(0x55, 0x58, 0x58) : QColor(0x2A, 0x2B, 0x2B);
            d = raised ? QColor(0x2C, 0x2E, 0x2E) : QColor(0x50, 0x53, 0x53);
        }
        const QRect e = r.adjusted(i, i, -i, -i);
        p.setPen(l);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(d);
        // The dark lines start one pixel in, so the light edge keeps the bottom-left and top-right
        // corner pixels.
        p.drawLine(e.bottomLeft() + QPoint(1, 0), e.bottomRight());
        p.drawLine(e.topRight() + QPoint(0, 1), e.bottomRight());
    }
    p.restore();
}

void Chassis(QPainter& p, const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x35, 0x37, 0x37));
    g.setColorAt(1, QColor(0x2B, 0x2C, 0x2C));
    p.fillRect(r, g);
    // Fine horizontal brushing, from a fixed seed so every run paints the same picture.
    QRandomGenerator random(426);
    p.save();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int x = r.left();
        while (x <= r.right()) {
            // Streaks are 20 to 139 pixels long with shades from -3 to 3. Shade 0 leaves a gap.
            // Positive shades lighten at alpha 3, 6 or 9, and negative shades darken at alpha 4, 8
            // or 12. qMin stops a streak at the right edge.
            const int length = 20 + random.bounded(120);
            const int shade = random.bounded(7) - 3;
            if (shade != 0) {
                p.setPen(shade > 0 ? QColor(255, 255, 255, 3 * shade) : QColor(0, 0, 0, -4 * shade));
                p.drawLine(x, y, qMin(x + length, r.right()), y);
            }
            x += length;
        }
    }
    p.restore();
}

void Plate(QPainter& p, const QRect& r)
{
    // A soft drop shadow, then the plate.
    p.fillRect(r.translated(2, 2), QColor(0, 0, 0, 70));
    // The shadow is painted first, so the plate covers it except for a two-pixel strip on the
    // right and bottom.
    p.fillRect(r, Palette::Panel);
    Bevel(p, r, true, 2);
}

void TitleBar(QPainter& p, const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x58, 0x5B, 0x5B));
    g.setColorAt(0.5, QColor(0x4A, 0x4C, 0x4C));
    g.setColorAt(1, QColor(0x40, 0x42, 0x42));
    p.fillRect(r, g);
    Bevel(p, r, true, 1);
    // This dark bottom row separates the bar from the plate below and paints over the bevel's
    // lower line.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(0x1C, 0x1D, 0x1D));
    // The amber marker repeats the colour of the fader thumbs.
    const int h = qMax(8, r.height() - 12);
    // A bar 30 pixels high gets an 18-pixel marker, while a bar 16 high hits the minimum of 8. The
    // marker is centred vertically.
    p.fillRect(QRect(r.left() + 6, r.center().y() - h / 2 + 1, 3, h), QColor(0xCE, 0x9A, 0x38));
}

void Well(QPainter& p, const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x16, 0x17, 0x17));
    g.setColorAt(1, QColor(0x22, 0x23, 0x23));
    p.fillRect(r, g);
    Bevel(p, r, false, 1);
}

QRect TextBounds(const QRect& box, int flags, const QString& text, const QFont& font)
{
    const QFontMetrics m(font);
    // boundingRect places the text in the box according to the flags. tightBoundingRect gives the
    // ink relative to a baseline at the origin.
    const QRect advance = m.boundingRect(box, flags, text);
    const QRect ink = m.tightBoundingRect(text);
    // Horizontal extent from the laid-out box; vertical extent of the ink on the baseline.
    const int baseline = advance.top() + m.ascent();
    // For example, with advance.top 10, ascent 12 and ink.top -9, the baseline is at 22 and the
    // ink starts at 13.
    return QRect(advance.left() + ink.left(), baseline + ink.top(), ink.width(), ink.height());
}

QRect Engraved(QPainter& p, const QRect& box, int flags, const QString& text, const QFont& font,
               const QColor& colour)
{
    p.save();
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
    // The extra pixel right and down covers the shadow.
    return TextBounds(box, flags, text, font).adjusted(0, 0, 1, 1);
}

}  // namespace PanelArt
