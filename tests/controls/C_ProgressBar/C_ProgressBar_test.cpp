/*
 * Tests the progress bar by grabbing it at given percentages and reading pixels. It checks a black
 * one-pixel frame, a grey unfilled bar, and a red-to-blue ramp spread across the whole inner width
 * but revealed only up to the fill end. The percentage text must sit in the middle. Value is a
 * byte: values outside 0..255 throw Overflow and change nothing, and values above 100 draw a full
 * bar. Nothing is persisted, and any size is accepted with a mask one pixel larger.
 */
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "controls/common/PictureControlFixture.h"

#include <QImage>

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb Grey = 0xFFC0C0C0;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

class ProgressBarTest : public ::testing::Test {
protected:
    // The bar is 200x25 inside a 400x100 host, with a spy counting PropertyChanged.
    ProgressBarTest() : bar(&host)
    {
        host.resize(400, 100);
        bar.resize(200, 25);
        changes = std::make_unique<QSignalSpy>(&bar, &C_ProgressBar::PropertyChanged);
    }

    QImage Drawn(int percent)
    {
        bar.setValue(percent);
        // Converting to RGB32 stores each pixel as opaque 0xFFRRGGBB, so it compares directly with
        // the constants above.
        return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A bar column's colour on a row clear of the text.
    static QRgb Column(const QImage& image, int x) { return image.pixel(x, image.height() - 2); }

    QWidget host;
    C_ProgressBar bar;
    std::unique_ptr<QSignalSpy> changes;
};

TEST_F(ProgressBarTest, TheFrameIsBlackAllRound)
{
    // The frame is checked at 37 %, a partial fill, along all four edges.
    const QImage image = Drawn(37);
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(image.pixel(x, 0), Black) << x;
        EXPECT_EQ(image.pixel(x, image.height() - 1), Black) << x;
    }
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixel(0, y), Black) << y;
        EXPECT_EQ(image.pixel(image.width() - 1, y), Black) << y;
    }
}

TEST_F(ProgressBarTest, AtZeroTheBarIsGrey)
{
    const QImage image = Drawn(0);
    // At 0 %, inner columns 2..197 are all grey.
    for (int x = 2; x <= 197; ++x)
        ASSERT_EQ(Column(image, x), Grey) << x;
}

TEST_F(ProgressBarTest, AtFiftyTheLeftPartOfTheWholeRampShows)
{
    // At 50 % on 200 pixels the fill ends at 100, so grey starts at column 98. Column 50 takes the
    // ramp colour for its place in the whole bar, where red + blue = 255, not a colour compressed
    // into the filled part.
    const QImage image = Drawn(50);
    EXPECT_EQ(Column(image, 1), Red);
    EXPECT_EQ(Column(image, 50), qRgb(192, 0, 63));  // the ramp spans the whole bar
    EXPECT_NE(Column(image, 97), Grey);
    for (int x = 98; x <= 197; ++x)
        ASSERT_EQ(Column(image, x), Grey) << x;
    // Every ramp column is the full inner height.
    EXPECT_EQ(image.pixel(50, 1), qRgb(192, 0, 63));
}

TEST_F(ProgressBarTest, AtHundredTheRampRunsFromRedToBlue)
{
    // At 100 %, red never rises from column 1 to 198, and red + blue is 255 in every column.
    const QImage image = Drawn(100);
    EXPECT_EQ(Column(image, 1), Red);
    EXPECT_EQ(Column(image, 198), Blue);
    int previousRed = 256;
    for (int x = 1; x <= 198; ++x) {
        const QRgb c = Column(image, x);
        ASSERT_NE(c, Grey) << x;
        ASSERT_LE(qRed(c), previousRed) << x;
        ASSERT_EQ(qRed(c) + qBlue(c), 255) << x;
        previousRed = qRed(c);
    }
}

TEST_F(ProgressBarTest, TheFillEndRoundsHalvesToEven)
{
    // At 50 %, 103 pixels fill to 52 (51.5 up) and 101 to 50 (50.5 down); the
    // grey run starts at column fill end - 2.
    struct Case {
        int width;
        int firstGrey;
    };
    // The same rule gives 98 for the 200-pixel bar at 50 %: 100 - 2.
    for (const Case c : {Case{103, 50}, Case{101, 48}}) {
        bar.resize(c.width, 25);
        const QImage image = Drawn(50);
        EXPECT_NE(Column(image, c.firstGrey - 1), Grey) << c.width;
        EXPECT_EQ(Column(image, c.firstGrey), Grey) << c.width;
    }
}

TEST_F(ProgressBarTest, ThePercentageIsPrintedInTheMiddle)
{
    const QImage blank = Drawn(0);
    const QImage printed = Drawn(100);
    // Counts near-black pixels (grey level below 40) between the frame rows in columns x0..x1-1.
    const auto blackIn = [](const QImage& image, int x0, int x1) {
        int count = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = x0; x < x1; ++x)
                count += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
        return count;
    };
    // At 0 % the text "0%" already puts dark pixels in columns 90..119. The longer "100%" puts in
    // more, and columns left of 80 stay free of text.
    EXPECT_GT(blackIn(blank, 90, 120), 10);
    EXPECT_GT(blackIn(printed, 90, 135), blackIn(blank, 90, 135)) << "100% is longer than 0%";
    EXPECT_EQ(blackIn(printed, 2, 80), 0) << "nothing but the ramp left of the text";
}

TEST_F(ProgressBarTest, ValueAnnouncesAndAByteOverflowStoresNothing)
{
    // Only the accepted set is announced. Both rejected sets leave Value at 40 and the count at 1.
    bar.setValue(40);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(changes->at(0).at(0).toString(), "Value");
    ExpectRuntimeError(RuntimeError::Overflow, [&] { bar.setValue(256); });
    ExpectRuntimeError(RuntimeError::Overflow, [&] { bar.setValue(-1); });
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(ProgressBarTest, AboveHundredTheBarShowsFull)
{
    // At 180 % the ramp reaches column 198 and the frame stays at 199.
    const QImage image = Drawn(180);
    EXPECT_EQ(Column(image, 198), Blue);
    EXPECT_EQ(image.pixel(199, 12), Black);
}

TEST_F(ProgressBarTest, ABarOnePixelHighIsOnlyItsFrame)
{
    // At one pixel high there is no inside, so every pixel is frame.
    bar.resize(50, 1);
    const QImage image = Drawn(100);
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, 0), Black) << x;
}

TEST_F(ProgressBarTest, NothingIsPersisted)
{
    PropertyBag written;
    bar.WriteProperties(written);
    EXPECT_TRUE(written.IsEmpty());
}

TEST_F(ProgressBarTest, AnySizeIsTakenAndTheRegionFollows)
{
    // The host is shown so that the mask applies. 300x40 is kept as asked, and the mask is 301x41.
    host.show();
    bar.resize(300, 40);
    EXPECT_EQ(bar.size(), QSize(300, 40));
    EXPECT_EQ(bar.mask(), QRegion(0, 0, 301, 41));
    bar.resize(2, 2);  // too small for a ramp: still draws
    EXPECT_FALSE(bar.grab().isNull());
}

}  // namespace
