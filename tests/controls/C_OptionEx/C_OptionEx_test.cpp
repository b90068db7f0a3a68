/*
 * Tests the multi-face option button. ButtonIndex picks a face, and each face forces its own size
 * in twips. Value picks between the selected look, whose VisibleFace equals the index, and the
 * unselected one, whose VisibleFace is FaceCount plus the index. A click raises Click only with
 * the left button released on the button, and it never changes Value. Setters announce every set,
 * and bad indices, whether set or loaded, throw RuntimeError and store nothing. WriteProperties
 * writes Value then ButtonIndex, and exactly one face is visible after any sequence.
 */
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/common/PictureControlFixture.h"
#include "platform/Twips.h"

#include <QBitmap>

namespace {

using OptionExTest = PictureControlFixture<C_OptionEx>;

// Reads the size back in twips so it can be compared with the face table.
QSize TwipsSize(const QWidget* w)
{
    return {Twips::Width(w), Twips::Height(w)};
}

TEST_F(OptionExTest, EachFaceForcesItsOwnSizeInTwips)
{
    struct Case {
        int index;
        QSize twips;
    };
    // Sampled faces: 0, 5 and 10 are 540x330; 11 and 13 are 660x330; 14 and 16 are 630x360. A
    // request for 3000x100 twips leaves each size as it was.
    const Case cases[] = {{0, {540, 330}}, {5, {540, 330}}, {10, {540, 330}}, {11, {660, 330}},
                          {13, {660, 330}}, {14, {630, 360}}, {16, {630, 360}}};
    for (const Case& c : cases) {
        control->setButtonIndex(c.index);
        EXPECT_EQ(TwipsSize(control), c.twips) << "face " << c.index;
        Twips::Place(control, 0, 0, 3000, 100);  // a host asking for another size
        EXPECT_EQ(TwipsSize(control), c.twips) << "face " << c.index;
    }
}

TEST_F(OptionExTest, FaceZeroToFourteenResizesAndKeepsTheLook)
{
    // Value survives the change of face. Face 14 selected shows VisibleFace 14, and unselected
    // shows FaceCount + 14.
    control->setValue(true);
    EXPECT_EQ(TwipsSize(control), QSize(540, 330));
    control->setButtonIndex(14);
    EXPECT_EQ(TwipsSize(control), QSize(630, 360));
    EXPECT_EQ(control->VisibleFace(), 14);  // the selected look of face 14
    control->setValue(false);
    EXPECT_EQ(control->VisibleFace(), C_OptionEx::FaceCount + 14);
}

TEST_F(OptionExTest, AHiddenControlGetsItsSizeAtOnce)
{
    // An unshown control gets its face size as soon as it is resized: 5x5 becomes 540x330 twips.
    C_OptionEx hidden;
    hidden.resize(5, 5);
    EXPECT_EQ(TwipsSize(&hidden), QSize(540, 330));
}

TEST_F(OptionExTest, PropertySetsAnnounceAndNeverClick)
{
    control->setValue(true);
    control->setValue(true);  // unchanged still announces
    control->setButtonIndex(3);
    control->setButtonIndex(3);
    EXPECT_EQ(ChangedNames(), QStringList({"Value", "Value", "ButtonIndex", "ButtonIndex"}));
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(OptionExTest, AClickRaisesClickAndLeavesValue)
{
    for (bool value : {false, true}) {
        control->setValue(value);
        clicks->clear();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(clicks->count(), 1);
        EXPECT_EQ(control->Value(), value);
    }
}

TEST_F(OptionExTest, APressDraggedOffTheButtonIsNoClick)
{
    // A release at x 200, off the button, and a right-button click raise no Click.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseClick(control, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(OptionExTest, AnIndexWithoutAFaceIsRejectedAndNothingStored)
{
    control->setButtonIndex(14);
    changes->clear();
    // 256 and -1 fall outside a byte and throw Overflow. 17 fits a byte but has no face, so it
    // throws SubscriptOutOfRange. Index 14 and its 630x360 size stay, and nothing is announced.
    ExpectRuntimeError(RuntimeError::Overflow, [&] { control->setButtonIndex(256); });
    ExpectRuntimeError(RuntimeError::Overflow, [&] { control->setButtonIndex(-1); });
    ExpectRuntimeError(RuntimeError::SubscriptOutOfRange, [&] { control->setButtonIndex(17); });
    EXPECT_EQ(control->ButtonIndex(), 14);
    EXPECT_EQ(TwipsSize(control), QSize(630, 360));
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(OptionExTest, AnEmptyBagGivesFaceZeroUnselectedAndEveryKeyIsWritten)
{
    control->setButtonIndex(12);
    control->setValue(true);
    // An empty bag gives face 0, unselected, so VisibleFace is FaceCount + 0.
    control->ReadProperties(PropertyBag());
    EXPECT_EQ(control->ButtonIndex(), 0);
    EXPECT_FALSE(control->Value());
    EXPECT_EQ(control->VisibleFace(), C_OptionEx::FaceCount + 0);

    PropertyBag written;
    control->WriteProperties(written);
    EXPECT_EQ(written.Names(), QStringList({"Value", "ButtonIndex"}));
    EXPECT_EQ(written.ReadProperty("Value").toBool(), false);
    EXPECT_EQ(written.ReadProperty("ButtonIndex").toInt(), 0);
}

TEST_F(OptionExTest, SettingsRoundTripThroughABag)
{
    PropertyBag stored;
    stored.WriteProperty("Value", "True");  // as a layout file holds them
    stored.WriteProperty("ButtonIndex", "15");
    // The strings "True" and "15" are converted on reading. Face 15 takes its 630x360 size.
    control->ReadProperties(stored);
    EXPECT_TRUE(control->Value());
    EXPECT_EQ(control->ButtonIndex(), 15);
    EXPECT_EQ(TwipsSize(control), QSize(630, 360));
    EXPECT_EQ(clicks->count(), 0);

    PropertyBag written;
    control->WriteProperties(written);
    C_OptionEx copy;
    copy.ReadProperties(written);
    EXPECT_TRUE(copy.Value());
    EXPECT_EQ(copy.ButtonIndex(), 15);
}

TEST_F(OptionExTest, ABadStoredIndexIsRejectedAndNothingStored)
{
    PropertyBag stored;
    stored.WriteProperty("Value", true);
    stored.WriteProperty("ButtonIndex", 40);
    // Index 40 throws SubscriptOutOfRange and "Mute" throws TypeMismatch. Value stays false even
    // though the bag holds true, so a failed read stores no key at all.
    ExpectRuntimeError(RuntimeError::SubscriptOutOfRange, [&] { control->ReadProperties(stored); });
    stored.WriteProperty("ButtonIndex", "Mute");
    ExpectRuntimeError(RuntimeError::TypeMismatch, [&] { control->ReadProperties(stored); });
    EXPECT_EQ(control->ButtonIndex(), 0);
    EXPECT_FALSE(control->Value());
}

TEST_F(OptionExTest, ExactlyOneFaceIsVisibleAfterAnySequence)
{
    // Each step is {index, value}. The repeated {16, 1} sets a state the control already holds.
    const int sequence[][2] = {{16, 1}, {16, 1}, {0, 0}, {11, 1}, {5, 0}, {14, 0}, {3, 1}};
    for (const auto& step : sequence) {
        control->setButtonIndex(step[0]);
        control->setValue(step[1] != 0);
        control->repaint();
        EXPECT_EQ(control->VisibleFaceCount(), 1);
        EXPECT_EQ(control->VisibleFace(), step[1] ? step[0] : C_OptionEx::FaceCount + step[0]);
    }
}

TEST_F(OptionExTest, TheRegionIsOnePixelLargerThanTheInside)
{
    control->setButtonIndex(11);
    // Face 11 is 660x330 twips, which is 44x22 pixels, so the mask is 45x23.
    EXPECT_EQ(control->mask(), QRegion(0, 0, 45, 23));
}

TEST_F(OptionExTest, ThePointerIsThePointingHand)
{
    // The pointer is a 32x32 picture with its hot spot at (5, 0).
    EXPECT_EQ(control->cursor().hotSpot(), QPoint(5, 0));
    EXPECT_EQ(control->cursor().pixmap().size(), QSize(32, 32));
}

}  // namespace
