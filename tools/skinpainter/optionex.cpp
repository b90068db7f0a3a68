// The picture option button's 17 faces, each in a selected and an unselected
// look: the key steps flat 5 to sharp 5 (36 x 22), the inputs AUTO, AUX, BGM
// (44 x 22) and Mute, Lock, Reset (42 x 24). Selected is red lettering on
// yellow with an orange rim; unselected grey on white, or white on black for
// the three action buttons.
#include "Painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace {
struct Face {
    QString symbol;  // a flat, natural or sharp sign, or nothing
    QString text;
    QSize size;
    bool darkWhenOff;
};

QVector<Face> Faces()
{
    const QString flat = QStringLiteral("\u266D"), natural = QStringLiteral("\u266E"), sharp = QStringLiteral("\u266F");
    QVector<Face> faces;
    for (int i = 1; i <= 5; ++i)
        faces.append({flat, QString::number(i), {36, 22}, false});
    faces.append({natural, QString(), {36, 22}, false});
    for (int i = 1; i <= 5; ++i)
        faces.append({sharp, QString::number(i), {36, 22}, false});
    for (const char* name : {"AUTO", "AUX", "BGM"})
        faces.append({QString(), QString::fromLatin1(name), {44, 22}, false});
    for (const char* name : {"Mute", "Lock", "Reset"})
        faces.append({QString(), QString::fromLatin1(name), {42, 24}, true});
    return faces;
}

QFont SymbolFont(bool alone)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(alone ? 19 : 17);
    f.setBold(true);
    return f;
}

QImage Paint(const Face& face, bool selected)
{
    QImage image = Canvas(face.size.width(), face.size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF body(0.5, 0.5, face.size.width() - 1, face.size.height() - 1);
    QLinearGradient fill(0, 0, 0, face.size.height());
    QColor rim, ink;
    if (selected) {
        fill.setColorAt(0, QColor(0xFF, 0xFB, 0xB8));
        fill.setColorAt(0.45, QColor(0xFF, 0xEA, 0x50));
        fill.setColorAt(1, QColor(0xF2, 0xC8, 0x20));
        rim = Palette::Rim;
        ink = QColor(0xD0, 0x10, 0x10);
    } else if (face.darkWhenOff) {
        fill.setColorAt(0, QColor(0x30, 0x30, 0x30));
        fill.setColorAt(0.45, QColor(0x10, 0x10, 0x10));
        fill.setColorAt(1, QColor(0x00, 0x00, 0x00));
        rim = Palette::PanelLight;
        ink = Qt::white;
    } else {
        fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        fill.setColorAt(0.55, QColor(0xF2, 0xF2, 0xF2));
        fill.setColorAt(1, QColor(0xD4, 0xD4, 0xD4));
        rim = QColor(0x1C, 0x1C, 0x1C);
        ink = QColor(0x5C, 0x5C, 0x5C);
    }
    p.setPen(QPen(rim, 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, 3, 3);
    if (selected) {  // a second, inner rim line makes the orange read at this size
        p.setPen(QPen(Palette::RimDark, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(1, 1, -1, -1), 2, 2);
    }

    // Sign and lettering, centred together on the face.
    const QFont symbolFont = SymbolFont(face.text.isEmpty());
    const QFont textFont = Fonts::Sans(face.symbol.isEmpty() ? 12 : 13, true);
    const QFontMetricsF sm(symbolFont), tm(textFont);
    // The sign's right bearing is wide; the digit tucks in one pixel.
    const qreal symbolWidth = face.symbol.isEmpty() ? 0 : sm.horizontalAdvance(face.symbol) - (face.text.isEmpty() ? 0 : 1);
    const qreal textWidth = tm.horizontalAdvance(face.text);
    qreal x = (face.size.width() - symbolWidth - textWidth) / 2;
    const qreal baseline = face.size.height() / 2.0 + tm.capHeight() / 2;
    p.setPen(ink);
    if (!face.symbol.isEmpty()) {
        p.setFont(symbolFont);
        p.drawText(QPointF(qRound(x), qRound(baseline + (face.text.isEmpty() ? 2 : 1))), face.symbol);
        x += symbolWidth;
    }
    p.setFont(textFont);
    p.drawText(QPointF(qRound(x), qRound(baseline)), face.text);
    return image;
}

void PaintOptionEx(const QDir& skin)
{
    const QVector<Face> faces = Faces();
    for (int i = 0; i < faces.size(); ++i) {
        const QString name = QStringLiteral("%1.png").arg(i, 2, 10, QLatin1Char('0'));
        Save(Paint(faces[i], true), skin, QStringLiteral("C_OptionEx/selected/") + name);
        Save(Paint(faces[i], false), skin, QStringLiteral("C_OptionEx/unselected/") + name);
    }
}

RegisterFamily family{"optionex", PaintOptionEx};
}  // namespace
