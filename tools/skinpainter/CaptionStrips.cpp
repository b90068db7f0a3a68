// The five caption strips: light yellow names over the faders of a row, each
// centred on its fader's thumb, where the fader's own title would stand.
#include "Painter.h"
#include "WindowLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

using WindowLayout::Strip;

constexpr double MinimumGap = 4;  // pixels between neighbouring captions

// A caption stands at the mean of its fader's centre in the two layouts: the
// same bitmap serves both, and the two differ by at most a pixel or two.
std::vector<double> Centres(const Strip& strip)
{
    std::vector<double> centres;
    for (size_t i = 0; i < strip.centreBig.size(); ++i)
        centres.push_back((strip.centreBig[i] + strip.centreSmall[i]) / 2);
    return centres;
}

// Whether every caption fits between its neighbours and inside the strip.
bool Fits(const Strip& strip, const QFont& font)
{
    const QFontMetricsF m(font);
    if (m.capHeight() + 4 > strip.size.height())
        return false;
    const std::vector<double> centres = Centres(strip);
    double previousRight = -MinimumGap + 1;
    for (int i = 0; i < strip.words.size(); ++i) {
        const double half = m.horizontalAdvance(strip.words[i]) / 2;
        if (centres[i] - half < previousRight + MinimumGap)
            return false;
        previousRight = centres[i] + half;
    }
    return previousRight <= strip.size.width() - 1;
}

QFont CaptionFont(const std::array<Strip, 5>& strips)
{
    // One size for all strips, the largest that fits every one of them.
    for (int size = 11; size >= 7; --size) {
        const QFont font = Fonts::Sans(size);
        if (std::all_of(strips.begin(), strips.end(), [&](const Strip& s) { return Fits(s, font); }))
            return font;
    }
    qFatal("caption strips: the captions do not fit over their faders");
}

QImage PaintStrip(const Strip& strip, const QFont& font)
{
    QImage image = Canvas(strip.size.width(), strip.size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Palette::Lettering);
    const QFontMetricsF m(font);
    // Centre the capitals vertically; descenders may use the lower margin.
    const double baseline = std::round((strip.size.height() + m.capHeight()) / 2);
    const std::vector<double> centres = Centres(strip);
    for (int i = 0; i < strip.words.size(); ++i) {
        const double left = std::round(centres[i] - m.horizontalAdvance(strip.words[i]) / 2);
        p.drawText(QPointF(left, baseline), strip.words[i]);
    }
    return image;
}

void PaintStrips(const QDir& skin)
{
    const std::array<Strip, 5> strips = WindowLayout::Strips();
    const QFont font = CaptionFont(strips);
    for (const Strip& strip : strips)
        Save(PaintStrip(strip, font), skin, strip.file);
}

RegisterFamily family{"strips", PaintStrips};

}  // namespace
