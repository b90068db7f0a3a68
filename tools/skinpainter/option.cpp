// The radio option's two discs, 16 x 17: a blue ring around a yellow centre
// when selected, a dark one when not. Transparent around the disc, so the
// control's own colour shows at the corners.
#include "Painter.h"

#include <QPainter>
#include <QRadialGradient>

namespace {
QImage Disc(bool selected)
{
    QImage image(16, 17, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(8, 8.5);

    QRadialGradient ring(centre - QPointF(2, 2), 9);
    ring.setColorAt(0, QColor(0x6A, 0x9C, 0xF0));
    ring.setColorAt(1, QColor(0x1A, 0x3C, 0x9A));
    p.setPen(QPen(QColor(0x10, 0x20, 0x50), 1));
    p.setBrush(ring);
    p.drawEllipse(centre, 7.3, 7.3);

    QRadialGradient core(centre - QPointF(1.5, 1.5), 5);
    if (selected) {
        core.setColorAt(0, QColor(0xFF, 0xFF, 0xC8));
        core.setColorAt(0.5, QColor(0xFF, 0xEE, 0x40));
        core.setColorAt(1, QColor(0xE0, 0xA8, 0x10));
    } else {
        core.setColorAt(0, QColor(0x50, 0x52, 0x52));
        core.setColorAt(1, Palette::PanelDark);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(centre, 4.3, 4.3);
    return image;
}

void PaintOption(const QDir& skin)
{
    Save(Disc(true), skin, QStringLiteral("C_Option/selected.png"));
    Save(Disc(false), skin, QStringLiteral("C_Option/unselected.png"));
}

RegisterFamily family{"option", PaintOption};
}  // namespace
