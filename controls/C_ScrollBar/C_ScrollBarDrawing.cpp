// The fader's looks: its labels, its size, and the track and thumb it paints.
#include "controls/C_ScrollBar/C_ScrollBar.h"

#include "controls/common/SolidLine.h"
#include "platform/Conversions.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QFont>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr unsigned int BackColour = 0x3F3F3D;
const QColor TrackColour = VbColor(0x171A1F);
const QColor ThumbEdgeColour = VbColor(0x1B221F);
const QColor FrameDarkColour = VbColor(0x737373);
const QColor FrameLightColour = VbColor(0xDCDEDE);

// Rows 0..9 of the thumb, then the same rows under the pointer: only the two
// amber centre rows light up yellow.
constexpr std::array<unsigned int, 20> ThumbColours = {
    0x1B221F, 0x9E9D9B, 0x95918F, 0x1B221F, 0x389ACE, 0x3993C3, 0x1B221F, 0x9E9D9B, 0x95918F, 0x1B221F,
    0x1B221F, 0x9E9D9B, 0x95918F, 0x1B221F, 0x00FFFF, 0x00FFFF, 0x1B221F, 0x9E9D9B, 0x95918F, 0x1B221F};

// Arial at 6.75 and 7.5 points on a 96 DPI screen.
QFont LabelFont(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void SetColours(QWidget* w, unsigned int text)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, VbColor(text));
    palette.setColor(QPalette::Window, VbColor(BackColour));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* owner, const char* name, const char* caption, unsigned int colour, int pixelSize,
                  Qt::Alignment alignment, const QRect& geometry)
{
    auto* label = new QLabel(QString::fromLatin1(caption), owner);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(LabelFont(pixelSize));
    SetColours(label, colour);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(geometry);
    // The labels are part of the fader's face: the pointer belongs to the fader.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

void C_ScrollBar::CreateLabels()
{
    SetColours(this, 0xFFFFFF);
    label1_ = MakeLabel(this, "Label1", "BASS", 0x80FFFF, 9, Qt::AlignLeft, QRect(56, 32, 24, 12));
    // The value box fills the inside of its sunken frame (x 36..66, y 15..25), so
    // that the widest texts ("0.775V", "196ms") stay whole, centred on CentrePixels.
    label2_ = MakeLabel(this, "Label2", "+1dB", 0xE0E0E0, 10, Qt::AlignHCenter, QRect(56, 72, 31, 11));
    label3_ = MakeLabel(this, "Label3", "508ms", 0xC0C0C0, 10, Qt::AlignRight, QRect(0, 28, 32, 12));
    label4_ = MakeLabel(this, "Label4", "508ms", 0xC0C0C0, 10, Qt::AlignRight, QRect(0, 58, 32, 12));
    label5_ = MakeLabel(this, "Label5", "508ms", 0xC0C0C0, 10, Qt::AlignRight, QRect(0, 87, 32, 12));
}

// The height and the lower scale labels follow ShowSize; the host's width stands.
void C_ScrollBar::ApplySizeRule()
{
    label5_->move(0, Twips::ToPixels(showSize_ ? 1455 : 1305));
    label4_->move(0, Twips::ToPixels(showSize_ ? 945 : 870));
    const int forced = Twips::ToPixels(showSize_ ? LargeHeightTwips : SmallHeightTwips);
    if (height() != forced)
        resize(width(), forced);
    SetWindowRegion();
}

void C_ScrollBar::resizeEvent(QResizeEvent* event)
{
    SkinnedControl::resizeEvent(event);
    ApplySizeRule();
}

// Brings the track geometry up to date at once, so that the input that follows
// sees the new thumb, and paints the control now when it is on screen.
void C_ScrollBar::Redraw()
{
    UpdateTrackGeometry();
    if (isVisible())
        repaint();
}

void C_ScrollBar::UpdateTrackGeometry()
{
    if (trackRegion_.isEmpty()) {
        const int bottom = trackTop_ + (showSize_ ? 83 : 72);
        trackRegion_ = QRegion(QRect(QPoint(trackLeft_ - 1, trackTop_ + 2), QPoint(trackLeft_ + 34, bottom - 1)));
    }
    // A range of 0 or less has no steps to spread the travel over; it is drawn
    // as a range of 1, with its only value, 0, at the bottom.
    const int range = std::max(maxValue_, 1);
    pixelsPerStep_ = static_cast<float>(Travel()) / static_cast<float>(range);
    thumbY_ = static_cast<int>(
        RoundHalfEven(static_cast<double>(pixelsPerStep_) * (range - value_) + trackTop_ + 8));
}

void C_ScrollBar::paintEvent(QPaintEvent*)
{
    UpdateTrackGeometry();
    QPainter painter(this);
    Paint(painter);
}

void C_ScrollBar::Paint(QPainter& painter) const
{
    // The whole face was filled with the back colour before this paint; the
    // track region is erased as well so that the drawing never depends on it.
    for (const QRect& r : trackRegion_)
        painter.fillRect(r, VbColor(BackColour));

    const int spacing = showSize_ ? 7 : 6;
    for (int i = 0; i <= 10; ++i) {
        const int y = trackTop_ + (11 - i) * spacing;
        if (i % 5 == 0)
            DrawSolidLine(painter, trackLeft_, y, trackLeft_ + 33, y, TrackColour, 3);
        else
            DrawSolidLine(painter, trackLeft_ + 1, y, trackLeft_ + 32, y, TrackColour, 1);
    }

    const int grooveX = trackLeft_ + 17;
    const int grooveEnd = trackTop_ + (showSize_ ? 79 : 68);
    DrawSolidLine(painter, grooveX, trackTop_ + 5, grooveX, grooveEnd, TrackColour, 3);

    for (int j = 0; j < 10; ++j) {
        const int y = thumbY_ - 5 + j;
        const unsigned int colour = ThumbColours[static_cast<std::size_t>(mouseOver_ ? j + 10 : j)];
        DrawSolidLine(painter, trackLeft_, y, trackLeft_ + 33, y, VbColor(colour), 1);
    }
    DrawSolidLine(painter, trackLeft_ - 1, thumbY_ - 5, trackLeft_ - 1, thumbY_ + 5, ThumbEdgeColour, 1);
    DrawSolidLine(painter, trackLeft_ + 33, thumbY_ - 5, trackLeft_ + 33, thumbY_ + 5, ThumbEdgeColour, 1);

    // A sunken frame around the value box: dark on the left and top, light on the right and bottom.
    DrawSolidLine(painter, trackLeft_, 14, trackLeft_, 27, FrameDarkColour, 2);
    DrawSolidLine(painter, trackLeft_ - 1, 14, trackLeft_ + 33, 14, FrameDarkColour, 2);
    DrawSolidLine(painter, trackLeft_ + 33, 14, trackLeft_ + 33, 27, FrameLightColour, 2);
    DrawSolidLine(painter, trackLeft_ - 1, 27, trackLeft_ + 33, 27, FrameLightColour, 2);
}
