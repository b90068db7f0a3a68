// The drop-down list's faces: a sunken dark text field with a raised arrow
// button at its right end; the pressed faces light the button with the
// orange rim. The caption is not drawn here: the control lays its own label
// over the field.
#include "Painter.h"

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr int FaceWidth = 70;
constexpr int ButtonWidth = 13;

void Bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

QImage Face(int height, bool pressed)
{
    QImage image = Canvas(FaceWidth, height, Palette::Panel);
    QPainter p(&image);

    // Outer rim round the whole face; orange while it is held.
    const QRect outer(0, 0, FaceWidth - 1, height - 1);
    p.setPen(pressed ? Palette::Rim : Palette::Black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer);

    // The sunken text field the caption sits on.
    const QRect field(1, 1, FaceWidth - ButtonWidth - 2, height - 3);
    p.fillRect(field, Palette::PanelDark);
    Bevel(p, field, Palette::Black, Palette::PanelLight);

    // The arrow button: raised when at rest, lit and sunk when pressed.
    const QRect button(FaceWidth - ButtonWidth - 1, 1, ButtonWidth, height - 2);
    QLinearGradient shade(button.topLeft(), button.bottomLeft());
    if (pressed) {
        shade.setColorAt(0, Palette::Rim);
        shade.setColorAt(1, Palette::RimDark);
    } else {
        shade.setColorAt(0, Palette::PanelLight);
        shade.setColorAt(1, Palette::Panel);
    }
    p.fillRect(button, shade);
    if (pressed)
        Bevel(p, button.adjusted(0, 0, -1, -1), Palette::RimDark, Palette::Lettering);
    else
        Bevel(p, button.adjusted(0, 0, -1, -1), Palette::PanelLight.lighter(130), Palette::PanelDark);

    // The down arrow, nudged one pixel down and right when pressed, as a held key.
    const double shift = pressed ? 1.0 : 0.0;
    const double cx = button.left() + button.width() / 2.0 + shift - 0.5;
    const double cy = height / 2.0 + shift;
    const double half = 3.5;
    const QPolygonF arrow{QPointF(cx - half, cy - 2.0), QPointF(cx + half, cy - 2.0), QPointF(cx, cy + 2.5)};
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? Palette::Black : Palette::Lettering);
    p.drawPolygon(arrow);
    return image;
}

void PaintComboBox(const QDir& skin)
{
    Save(Face(19, false), skin, QStringLiteral("C_ComboBox/normal.png"));
    Save(Face(19, true), skin, QStringLiteral("C_ComboBox/pressed.png"));
    Save(Face(16, false), skin, QStringLiteral("C_ComboBox/compact-normal.png"));
    Save(Face(16, true), skin, QStringLiteral("C_ComboBox/compact-pressed.png"));
}

const RegisterFamily registration{"combobox", PaintComboBox};

}  // namespace
