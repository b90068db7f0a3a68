/*
 * Draws a percentage bar entirely in paintEvent. It paints a background fill, a one-pixel black
 * frame, a red-to-blue ramp of one-pixel columns up to the percentage, grey columns past it, and
 * the number with a percent sign. Colours stay as &HBBGGRR numbers so the ramp can split, step and
 * repack them. Each resize reapplies the window region.
 */
#include "controls/C_ProgressBar/C_ProgressBar.h"

#include "controls/common/SolidLine.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/VbColor.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr long Red = 0x0000FF;
constexpr long Blue = 0xFF0000;
constexpr long Grey = 0xC0C0C0;

// Colours are kept as &HBBGGRR numbers: the ramp computes them channel by channel.
void Line(QPainter& painter, long x1, long y1, long x2, long y2, long bgr)
{
    DrawSolidLine(painter, int(x1), int(y1), int(x2), int(y2), VbColor(static_cast<unsigned>(bgr)));
}

QFont TextFont()
{
    // The bar's Chinese UI font at 14.25 points (19 pixels at 96 DPI), bold.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}
}  // namespace

C_ProgressBar::C_ProgressBar(QWidget* parent) : SkinnedControl(parent)
{
    // paintEvent fills the whole rectangle first, so Qt need not erase it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void C_ProgressBar::setValue(int percent)
{
    value_ = CByte(percent);
    update();  // DrawBar runs in the paint
    emit PropertyChanged(QStringLiteral("Value"));
}

void C_ProgressBar::resizeEvent(QResizeEvent* event)
{
    SkinnedControl::resizeEvent(event);
    SetWindowRegion();
}

void C_ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), VbColor(BackColor));
    DrawBar(painter);
}

void C_ProgressBar::DrawBar(QPainter& painter) const
{
    const long sw = width();
    const long sh = height();
    Line(painter, 0, 0, sw, 0, 0);
    Line(painter, 0, 0, 0, sh - 1, 0);
    Line(painter, sw - 1, 0, sw - 1, sh - 1, 0);
    Line(painter, 0, sh - 1, sw, sh - 1, 0);

    const int shown = std::min<int>(value_, 100);
    // Worked example: 203 pixels wide at 40% gives fillEnd 81 and a ramp width of 200. The ramp
    // columns x 1 to 79 run from pure red toward about red 156, blue 99. The grey run covers x 79
    // to 200, and x 201 shows the back colour.
    const long fillEnd = RoundHalfEven(double(sw) * shown / 100);
    DrawGradient(painter, Red, Blue, 1, 1, sw - 3, sh - 1, fillEnd);

    painter.setFont(TextFont());
    painter.setPen(VbColor(ForeColor));
    // The text starts 10 pixels left of the middle rather than being centred, and is not clipped.
    const QPointF at(sw / 2.0 - 10, 3);
    painter.drawText(QRectF(at, QSizeF(sw, sh)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::number(value_) + QLatin1Char('%'));
}

void C_ProgressBar::DrawGradient(QPainter& painter, long startColor, long endColor, long left, long top, long width,
                                 long bottom, long fillEnd)
{
    if (width <= 0)
        return;  // no room inside the frame
    struct Channels {
        long r, g, b;
    };
    // Green is the second byte and blue the third; the packing below reverses this as r + g·256 +
    // b·65536.
    const auto split = [](long c) { return Channels{c & 0xFF, (c / 256) & 0xFF, (c & 0xFF0000) / 65536}; };
    const Channels start = split(startColor);
    const Channels end = split(endColor);
    // The ramp spans the whole width, whatever part of it is shown.
    const float stepR = float(end.r - start.r) / width;
    const float stepG = float(end.g - start.g) / width;
    const float stepB = float(end.b - start.b) / width;

    for (long i = 0; i <= fillEnd - 3; ++i) {
        const long r = RoundHalfEven(start.r + i * stepR);
        const long g = RoundHalfEven(start.g + i * stepG);
        const long b = RoundHalfEven(start.b + i * stepB);
        Line(painter, left + i, top, left + i, bottom, r + g * 256 + b * 65536);
    }
    // Columns with j at or below 0 are skipped. At 0% fillEnd is 0, so the ramp loop does not run
    // and the grey starts at x 2.
    for (long j = fillEnd - 3; j <= width - 1; ++j)
        if (j > 0)
            Line(painter, left + j, top, left + j, bottom, Grey);
}
