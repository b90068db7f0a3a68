/*
 * Checks that each skin picture built into the Qt resources loads and has its exact pixel width
 * and height. Each row of the table below becomes one case of the parameterized test, which loads
 * the picture by its resource path and compares both sides.
 */
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace {

struct SkinPicture {
    const char* resource;
    int width;
    int height;
};

// gtest calls this to name a failing case by its resource path instead of printing the struct's
// raw bytes.
void PrintTo(const SkinPicture& p, std::ostream* os) { *os << p.resource; }

// The window places its controls over these pictures by pixel, so a picture
// of another size would misalign the whole panel.
class SkinPictures : public ::testing::TestWithParam<SkinPicture> {};

TEST_P(SkinPictures, ExistsAtItsExactSize)
{
    const SkinPicture& picture = GetParam();
    const QImage image(QString::fromLatin1(picture.resource));
    // ASSERT stops the case on a null image, so a missing picture gives one clear failure and
    // skips the two size checks.
    ASSERT_FALSE(image.isNull()) << picture.resource << " is missing or unreadable";
    EXPECT_EQ(image.width(), picture.width) << picture.resource;
    EXPECT_EQ(image.height(), picture.height) << picture.resource;
}

// Thirteen cases: the two window frames, five strips and six square icons whose side matches the
// number in their name.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, SkinPictures,
    ::testing::Values(SkinPicture{":/skin/MainFrm_Big.png", 934, 682}, SkinPicture{":/skin/MainFrm_Small.png", 927, 563},
                      SkinPicture{":/skin/strips/Picture1.png", 619, 15},
                      SkinPicture{":/skin/strips/Picture2.png", 595, 16},
                      SkinPicture{":/skin/strips/Picture3.png", 644, 13},
                      SkinPicture{":/skin/strips/Picture4.png", 656, 14},
                      SkinPicture{":/skin/strips/Picture5.png", 660, 16},
                      SkinPicture{":/skin/icon/icon_16.png", 16, 16}, SkinPicture{":/skin/icon/icon_24.png", 24, 24},
                      SkinPicture{":/skin/icon/icon_32.png", 32, 32}, SkinPicture{":/skin/icon/icon_48.png", 48, 48},
                      SkinPicture{":/skin/icon/icon_64.png", 64, 64},
                      SkinPicture{":/skin/icon/icon_128.png", 128, 128}));

}  // namespace
