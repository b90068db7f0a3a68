/*
 * Tests the fader's drawing through FaderFixture by grabbing the widget and comparing pixel
 * colours with named VbColor values. It covers the ten-row thumb and its colours under the
 * pointer, the thumb's travel and its track region, the ticks, the groove and the sunken value
 * box, and the taller ShowSize layout with its label positions. It also checks that a fader loaded
 * with ShowSize erases the track of its own layout, that disabling leaves the picture unchanged,
 * and where the labels sit and which fonts they use.
 */
#include "FaderFixture.h"

#include "platform/VbColor.h"

#include <QImage>
#include <QLabel>

namespace {

const QColor Back = VbColor(0x3F3F3D);
const QColor Track = VbColor(0x171A1F);
const QColor Edge = VbColor(0x1B221F);
const QColor Amber4 = VbColor(0x389ACE);
const QColor Amber5 = VbColor(0x3993C3);
const QColor Yellow = VbColor(0x00FFFF);
const QColor Dark = VbColor(0x737373);
const QColor Light = VbColor(0xDCDEDE);

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

QImage Picture(C_ScrollBar& fader)
{
    return fader.grab().toImage();
}

// The ten rows of the thumb, top to bottom, as they should be painted.
std::vector<QColor> ThumbRows(bool hovered)
{
    // Edge, two greys, edge, two accent rows that turn yellow under the pointer, edge, two greys,
    // edge.
    return {Edge,   VbColor(0x9E9D9B), VbColor(0x95918F), Edge, hovered ? Yellow : Amber4,
            hovered ? Yellow : Amber5, Edge, VbColor(0x9E9D9B), VbColor(0x95918F), Edge};
}

void ExpectThumbAt(const QImage& image, int firstRow, bool hovered)
{
    // The thumb spans x 34..68: columns 34 and 68 are Edge on every row, column 69 is not, and the
    // row above the thumb differs from its first row.
    const auto rows = ThumbRows(hovered);
    for (int j = 0; j < 10; ++j) {
        for (int x : {35, 50, 67})
            EXPECT_EQ(At(image, x, firstRow + j), rows[j]) << "row " << firstRow + j << " x " << x;
        EXPECT_EQ(At(image, 34, firstRow + j), Edge) << "left side, row " << firstRow + j;
        EXPECT_EQ(At(image, 68, firstRow + j), Edge) << "right side, row " << firstRow + j;
    }
    EXPECT_NE(At(image, 40, firstRow - 1), rows[0]);
    EXPECT_NE(At(image, 69, firstRow + 5), Edge);
}

using C_ScrollBarDrawing = FaderFixture;

TEST_F(C_ScrollBarDrawing, ThumbLightsUpUnderThePointer)
{
    // From these numbers ThumbY = 94 - Value × 5.8, so Value 5 gives 94 - 29 = 65. ThumbY is the
    // thumb's sixth row, so the first row is 60 and row 64 is the Amber4 accent.
    ASSERT_EQ(fader->Value(), 5);
    EXPECT_FLOAT_EQ(fader->PixelsPerStep(), 5.8f);
    EXPECT_EQ(fader->ThumbY(), 65);
    ExpectThumbAt(Picture(*fader), 60, false);
    EXPECT_EQ(At(Picture(*fader), 50, 64), Amber4);

    HoverThumb();
    ExpectThumbAt(Picture(*fader), 60, true);
}

TEST_F(C_ScrollBarDrawing, ThumbTravelsBetweenValueBoxAndTrackEnd)
{
    // Value 10 gives 94 - 58 = 36, with the first row at 31. Value 0 gives 94, with the first row
    // at 89.
    fader->setValue(10);
    EXPECT_EQ(fader->ThumbY(), 36);
    ExpectThumbAt(Picture(*fader), 31, false);  // just below the value box frame

    fader->setValue(0);
    EXPECT_EQ(fader->ThumbY(), 94);
    ExpectThumbAt(Picture(*fader), 89, false);
    // The track region starts at (34, 30) and is 36 wide and 70 high, so its last row is 99.
    EXPECT_EQ(fader->TrackRegion(), QRegion(34, 30, 36, 70));  // ends before y = 100
}

TEST_F(C_ScrollBarDrawing, TicksGrooveAndValueBoxFrame)
{
    // Long ticks span three rows and x 35..67. Short ticks span one row and x 36..66, e.g. the one
    // at y 88.
    fader->setValue(10);  // thumb out of the way, at the top
    const QImage image = Picture(*fader);

    // Long ticks at 94 and 64 (three rows, x 35..67); short ones one row, x 36..66.
    for (int y : {93, 94, 95, 63, 64, 65})
        EXPECT_EQ(At(image, 35, y), Track) << y;
    EXPECT_EQ(At(image, 67, 94), Track);
    EXPECT_EQ(At(image, 68, 94), Back);
    EXPECT_EQ(At(image, 36, 88), Track);
    EXPECT_EQ(At(image, 35, 88), Back);
    EXPECT_EQ(At(image, 40, 87), Back);
    EXPECT_EQ(At(image, 40, 89), Back);

    // Groove: x 51..53 from y 33 down to 95.
    for (int x : {51, 52, 53})
        EXPECT_EQ(At(image, x, 80), Track) << x;
    EXPECT_EQ(At(image, 50, 80), Back);
    EXPECT_EQ(At(image, 52, 96), Back);

    // Sunken box: dark left and top, light right and bottom.
    EXPECT_EQ(At(image, 34, 20), Dark);
    EXPECT_EQ(At(image, 50, 13), Dark);
    EXPECT_EQ(At(image, 68, 20), Light);
    EXPECT_EQ(At(image, 40, 27), Light);
}

TEST_F(C_ScrollBarDrawing, LargeLayoutIsTallerWithWiderTicks)
{
    // Turning ShowSize on leaves the height at 100 until the next resize. That resize forces 111
    // pixels (1660 twips) whatever height it asks for.
    fader->setShowSize(true);
    EXPECT_EQ(fader->height(), 100);  // the size follows at the next resize
    fader->resize(fader->width(), 40);
    EXPECT_EQ(fader->height(), 111);  // 1660 twips
    EXPECT_EQ(fader->findChild<QLabel*>("Label3")->y(), 28);
    EXPECT_EQ(fader->findChild<QLabel*>("Label4")->y(), 63);
    EXPECT_EQ(fader->findChild<QLabel*>("Label5")->y(), 97);
    EXPECT_EQ(fader->mask(), QRegion(0, 0, fader->width() + 1, 112));

    fader->setValue(0);
    // Here each step is 6.9 pixels and Value 0 puts ThumbY at 105, so the first thumb row is 100.
    // Small ticks appear at 91, 84 and 77, and not at 88.
    EXPECT_FLOAT_EQ(fader->PixelsPerStep(), 6.9f);
    EXPECT_EQ(fader->ThumbY(), 105);
    const QImage image = Picture(*fader);
    ExpectThumbAt(image, 100, false);
    for (int y : {91, 84, 77})
        EXPECT_EQ(At(image, 40, y), Track) << y;
    EXPECT_EQ(At(image, 40, 88), Back);

    // Turning ShowSize off and asking for 300 brings back the 100-pixel height and the earlier
    // label positions.
    fader->setShowSize(false);
    fader->resize(fader->width(), 300);
    EXPECT_EQ(fader->height(), 100);
    EXPECT_EQ(fader->findChild<QLabel*>("Label4")->y(), 58);
    EXPECT_EQ(fader->findChild<QLabel*>("Label5")->y(), 87);
    EXPECT_EQ(fader->mask(), QRegion(0, 0, fader->width() + 1, 101));
}

TEST_F(C_ScrollBarDrawing, ALoadedFaderErasesTheTrackOfItsOwnLayout)
{
    PropertyBag bag;
    bag.WriteProperty("ShowSize", true);
    C_ScrollBar loaded(&host);
    // The loaded fader's first drawing uses its large layout, so the track region is 81 high and
    // runs down to y = 110.
    loaded.ReadProperties(bag);
    loaded.show();
    Picture(loaded);  // its first drawing
    EXPECT_EQ(loaded.TrackRegion(), QRegion(34, 30, 36, 81));  // down to y = 110

    fader->setShowSize(true);  // a new fader keeps the rectangle of its first drawing
    EXPECT_EQ(fader->TrackRegion(), QRegion(34, 30, 36, 70));
}

TEST_F(C_ScrollBarDrawing, DisabledFaderLooksTheSame)
{
    const QImage enabled = Picture(*fader);
    // A disabled fader must grab to the identical image.
    fader->setEnabled(false);
    EXPECT_EQ(Picture(*fader), enabled);
}

TEST_F(C_ScrollBarDrawing, LabelsSitWhereTheLayoutPutsThem)
{
    // The title is centred on x = 51, the same centre as the value box.
    fader->setTitle("BASS");
    const auto* title = fader->findChild<QLabel*>("Label1");
    const auto* box = fader->findChild<QLabel*>("Label2");
    EXPECT_EQ(title->y(), 1);
    EXPECT_EQ(title->x() + title->width() / 2, 51);
    // The value box fills the inside of its frame, centred on x = 51.
    EXPECT_EQ(box->geometry(), QRect(36, 15, 31, 11));
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The three scale labels are each 32 wide from x 0 and right-aligned.
    for (const char* name : {"Label3", "Label4", "Label5"}) {
        const auto* scale = fader->findChild<QLabel*>(name);
        EXPECT_EQ(scale->geometry().left(), 0);
        EXPECT_EQ(scale->width(), 32);
        EXPECT_EQ(scale->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    EXPECT_EQ(title->font().family(), "Liberation Sans");
    EXPECT_EQ(box->font().pixelSize(), 10);
    EXPECT_EQ(title->font().pixelSize(), 9);
}

}  // namespace
