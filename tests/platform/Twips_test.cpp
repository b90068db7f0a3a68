/*
 * Checks twip conversion at 15 twips per pixel with half-to-even rounding. For example, 13980 / 15
 * gives 932, and 563 × 15 gives 8445.
 */
#include "platform/Conversions.h"
#include "platform/Twips.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Twips, ConvertsAtFifteenPerPixelRoundingHalvesToEven)
{
    EXPECT_EQ(Twips::ToPixels(13980), 932);
    EXPECT_EQ(Twips::ToPixels(22.5), 2);   // 1.5 -> 2
    EXPECT_EQ(Twips::ToPixels(37.5), 2);   // 2.5 -> 2
    EXPECT_EQ(Twips::FromPixels(563), 8445);
    EXPECT_EQ(RoundHalfEven(7.5), 8);
    EXPECT_EQ(RoundHalfEven(4.5), 4);
}

TEST(Twips, PlacesWidgetsByExtenderProperties)
{
    QWidget w;
    // Each argument is divided by 15 and rounded, so 1240 / 15 = 82.67 gives 83.
    Twips::Place(&w, 300, 1240, 10200, 1780);
    EXPECT_EQ(w.geometry(), QRect(20, 83, 680, 119));
    Twips::SetLeft(&w, 1230);
    EXPECT_EQ(Twips::Left(&w), 1230);
}
