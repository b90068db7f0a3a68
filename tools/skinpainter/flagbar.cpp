// The slide switch, 56 x 23: a white track with the knob in one half. Off, a
// grey knob marked with a circle sits left; on, a blue knob marked with a red
// bar sits right.
#include "Painter.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
QImage Switch(bool on)
{
    QImage image = Canvas(56, 23);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Track
    QLinearGradient track(0, 1, 0, 22);
    track.setColorAt(0, QColor(0xD8, 0xD8, 0xD8));
    track.setColorAt(0.25, QColor(0xFA, 0xFA, 0xFA));
    track.setColorAt(1, QColor(0xEE, 0xEE, 0xEE));
    p.setPen(QPen(Palette::Black, 1));
    p.setBrush(track);
    p.drawRoundedRect(QRectF(0.5, 0.5, 55, 22), 4, 4);

    // Knob
    const QRectF knob = on ? QRectF(28.5, 2.5, 25, 18) : QRectF(2.5, 2.5, 25, 18);
    QLinearGradient body(0, knob.top(), 0, knob.bottom());
    if (on) {
        body.setColorAt(0, QColor(0x7A, 0xA8, 0xF4));
        body.setColorAt(0.5, QColor(0x2F, 0x64, 0xD0));
        body.setColorAt(1, QColor(0x1A, 0x3E, 0x92));
    } else {
        body.setColorAt(0, QColor(0xCE, 0xD0, 0xD0));
        body.setColorAt(0.5, QColor(0x9C, 0x9E, 0x9E));
        body.setColorAt(1, QColor(0x6C, 0x6E, 0x6E));
    }
    p.setPen(QPen(on ? QColor(0x10, 0x24, 0x5A) : QColor(0x40, 0x42, 0x42), 1));
    p.setBrush(body);
    p.drawRoundedRect(knob, 3, 3);

    const QPointF mark = knob.center();
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0x28, 0x20));
        p.drawRoundedRect(QRectF(mark.x() - 1.5, mark.y() - 5.5, 3, 11), 1, 1);
    } else {
        p.setPen(QPen(QColor(0x30, 0x32, 0x32), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(mark, 4.2, 4.2);
    }
    return image;
}

void PaintFlagBar(const QDir& skin)
{
    Save(Switch(false), skin, QStringLiteral("C_FlagBar/style0_off.png"));
    Save(Switch(true), skin, QStringLiteral("C_FlagBar/style0_on.png"));
}

RegisterFamily family{"flagbar", PaintFlagBar};
}  // namespace
