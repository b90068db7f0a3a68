// The window icon: a fader beside a microphone on a small panel plate, drawn
// on a 128-unit grid and simplified for the smallest sizes.
#include "Painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Same amber as the TitleBar marker in PanelArt.cpp.
const QColor Amber(0xCE, 0x9A, 0x38);
const QColor Groove(0x17, 0x1A, 0x1F);

// Everything is drawn in 128-unit coordinates scaled to the requested size, so at size 32 one unit
// is a quarter pixel. At 24 and below, strokes are thickened and the highlight ring, ticks and
// grille lines are dropped.
QImage PaintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);
    const bool tiny = size <= 24;

    // The plate.
    const QRectF plate(4, 4, 120, 120);
    QLinearGradient face(plate.topLeft(), plate.bottomLeft());
    face.setColorAt(0, Palette::PanelLight);
    face.setColorAt(0.35, Palette::Panel);
    face.setColorAt(1, Palette::PanelDark);
    // At size 16, 8 units come to one pixel, whereas 3 units would be under half a pixel.
    p.setPen(QPen(QColor(0x15, 0x16, 0x16), tiny ? 8 : 3));
    p.setBrush(face);
    p.drawRoundedRect(plate, 22, 22);
    if (!tiny) {
        p.setPen(QPen(QColor(255, 255, 255, 50), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate.adjusted(4, 4, -4, -4), 18, 18);
    }

    // The fader: a groove with ticks and a thumb with the amber centre line.
    const double fx = 38;
    if (!tiny) {
        p.setPen(QPen(Palette::Lettering.darker(160), 3, Qt::SolidLine, Qt::FlatCap));
        // Nine ticks from y 24 to 104, 10 units apart. Ticks 0, 4 and 8 (y 24, 64, 104) are
        // longer, and all of them end 9 units left of the groove centre.
        for (int i = 0; i <= 8; ++i) {
            const double y = 24 + i * 10;
            const double half = i % 4 == 0 ? 18 : 12;
            p.drawLine(QPointF(fx - half, y), QPointF(fx - 9, y));
        }
    }
    p.setPen(QPen(Groove, tiny ? 12 : 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(fx, 22), QPointF(fx, 106));
    // The thumb's top sits at 64, level with the middle long tick. Tiny sizes make it taller.
    const QRectF thumb(fx - 18, 64, 36, tiny ? 26 : 22);
    QLinearGradient body(thumb.topLeft(), thumb.bottomLeft());
    body.setColorAt(0, QColor(0xBE, 0xBD, 0xBB));
    body.setColorAt(0.45, QColor(0x8F, 0x91, 0x95));
    body.setColorAt(1, QColor(0x5B, 0x5D, 0x60));
    p.setPen(QPen(QColor(0x1F, 0x22, 0x1B), tiny ? 4 : 2.5));
    p.setBrush(body);
    p.drawRoundedRect(thumb, 4, 4);
    p.fillRect(QRectF(thumb.left() + 3, thumb.center().y() - (tiny ? 3 : 2), thumb.width() - 6, tiny ? 6 : 4),
               Amber);

    // The microphone: a capsule on a holder and a short stand.
    const double mx = 86;
    const QRectF capsule(mx - 17, 18, 34, 52);
    QLinearGradient metal(capsule.topLeft(), capsule.topRight());
    metal.setColorAt(0, Palette::Lettering.darker(115));
    metal.setColorAt(0.4, Palette::Lettering);
    metal.setColorAt(1, Palette::Lettering.darker(150));
    p.setPen(QPen(QColor(0x1F, 0x22, 0x1B), tiny ? 4 : 2.5));
    p.setBrush(metal);
    p.drawRoundedRect(capsule, 17, 17);
    if (!tiny) {
        p.setPen(QPen(QColor(0x3D, 0x3F, 0x3F, 150), 2));
        // Grille lines are drawn at y 32, 40, 48 and 56.
        for (double y = 32; y <= 56; y += 8)
            p.drawLine(QPointF(capsule.left() + 5, y), QPointF(capsule.right() - 5, y));
    }
    QPainterPath holder;
    holder.moveTo(mx - 25, 46);
    // The holder is a U from y 46 whose curve dips toward 86 around the capsule's lower half. The
    // stand continues down from 76.
    holder.cubicTo(mx - 25, 86, mx + 25, 86, mx + 25, 46);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::Lettering, tiny ? 8 : 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(holder);
    p.drawLine(QPointF(mx, 76), QPointF(mx, 98));
    p.drawLine(QPointF(mx - 16, 102), QPointF(mx + 16, 102));
    return image;
}

void PaintIcons(const QDir& skin)
{
    // Sizes 16 and 24 take the simplified path.
    for (int size : {16, 24, 32, 48, 64, 128})
        Save(PaintIcon(size), skin, QStringLiteral("icon/icon_%1.png").arg(size));
}

// Registered at static initialisation under the name "icon".
RegisterFamily family{"icon", PaintIcons};

}  // namespace
