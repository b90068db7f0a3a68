// The push button's six faces: a large capsule and a small rounded
// rectangle, each normal, under the pointer, and pressed. The caption is not
// part of the picture; the button sets it on top.
#include "Painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

enum class Look { Normal, Hover, Pressed };

QImage Face(int width, int height, double radius, Look look)
{
    QImage image = Canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(0.5, 0.5, width - 1.0, height - 1.0);
    QPainterPath body;
    body.addRoundedRect(outer, radius, radius);

    QLinearGradient fill(0, 0, 0, height);
    if (look == Look::Pressed) {
        // Light against the panel, yet dark enough for the pale pressed caption.
        fill.setColorAt(0.0, QColor(0x5C, 0x5E, 0x5E));
        fill.setColorAt(0.4, QColor(0x74, 0x76, 0x76));
        fill.setColorAt(1.0, QColor(0x84, 0x86, 0x86));
    } else {
        const QColor top = look == Look::Hover ? QColor(0x5E, 0x60, 0x60) : Palette::PanelLight;
        fill.setColorAt(0.0, top);
        fill.setColorAt(0.5, Palette::Panel.darker(115));
        fill.setColorAt(1.0, Palette::PanelDark);
    }
    p.fillPath(body, fill);

    // A thin highlight inside the upper edge gives the raised faces their relief;
    // the pressed face gets a shadow there instead.
    const QRectF inner = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath edge;
    edge.addRoundedRect(inner, radius - 1.5, radius - 1.5);
    QLinearGradient relief(0, 0, 0, height);
    if (look == Look::Pressed) {
        relief.setColorAt(0.0, QColor(0, 0, 0, 110));
        relief.setColorAt(0.4, QColor(0, 0, 0, 0));
    } else {
        relief.setColorAt(0.0, QColor(255, 255, 255, 60));
        relief.setColorAt(0.5, QColor(255, 255, 255, 0));
    }
    p.strokePath(edge, QPen(QBrush(relief), 1.0));

    const QColor rim = look == Look::Normal ? QColor(0x1A, 0x1B, 0x1B) : Palette::Rim;
    p.strokePath(body, QPen(rim, look == Look::Normal ? 1.0 : 1.6));
    if (look != Look::Normal) {
        QPainterPath glow;
        glow.addRoundedRect(outer.adjusted(1.4, 1.4, -1.4, -1.4), radius - 1.4, radius - 1.4);
        QColor warm = Palette::RimDark;
        warm.setAlpha(look == Look::Pressed ? 160 : 110);
        p.strokePath(glow, QPen(warm, 1.0));
    }
    return image;
}

void PaintButtons(const QDir& skin)
{
    struct Size {
        const char* name;
        int width, height;
        double radius;
    };
    const Size sizes[] = {{"large", 63, 26, 13.0}, {"small", 43, 23, 5.0}};
    const std::pair<Look, const char*> looks[] = {
        {Look::Normal, "normal"}, {Look::Hover, "hover"}, {Look::Pressed, "pressed"}};
    for (const Size& s : sizes)
        for (const auto& [look, lookName] : looks)
            Save(Face(s.width, s.height, s.radius, look), skin,
                 QStringLiteral("C_Button/%1-%2.png").arg(QLatin1String(s.name), QLatin1String(lookName)));
}

const RegisterFamily family{"button", PaintButtons};

}  // namespace
