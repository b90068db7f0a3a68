#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Drawing pieces shared by the large pictures: plates, bevels and lettering.
namespace PanelArt {

// A bevelled edge `depth` pixels wide: light on top and left when raised, dark when sunken.
void Bevel(QPainter& p, const QRect& r, bool raised, int depth = 2);

// The dark, slightly brushed chassis behind the panels.
void Chassis(QPainter& p, const QRect& r);

// A raised plate filled with the exact panel colour, so controls drawn on the
// panel colour sit on it without a seam.
void Plate(QPainter& p, const QRect& r);

// A title bar along the top of a plate: a soft gradient with an amber marker at the left.
void TitleBar(QPainter& p, const QRect& r);

// A sunken, darker well (behind a status text).
void Well(QPainter& p, const QRect& r);

// Lettering with a one-pixel shadow below, as if stamped into the panel;
// returns the rectangle its glyphs cover.
QRect Engraved(QPainter& p, const QRect& box, int flags, const QString& text, const QFont& font,
               const QColor& colour);

// The rectangle the glyphs of `text` cover when drawn in `box` with `flags`.
QRect TextBounds(const QRect& box, int flags, const QString& text, const QFont& font);

}  // namespace PanelArt
