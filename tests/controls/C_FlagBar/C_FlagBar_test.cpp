/*
 * Tests the two-face switch through PictureControlFixture, whose `clicks` and `changes` spies and
 * ChangedNames record Click and PropertyChanged. A press right of the face's middle turns Value on
 * and one left of it turns Value off, with any button, and each press raises Click. ValueInvert
 * flips what Value reports but keeps the face on screen. Setters announce every set, even an
 * unchanged one, and reject ButtonStyle values that have no pictures. ReadProperties and
 * WriteProperties handle ButtonStyle and ValueInvert, and after any sequence exactly one face is
 * visible.
 */
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/common/PictureControlFixture.h"
#include "platform/Twips.h"

namespace {

using FlagBarTest = PictureControlFixture<C_FlagBar>;

constexpr int OffFace = 0;
constexpr int OnFace = 1;

// Presses and releases at one point on row 11 of the 23-pixel-high face.
void Press(C_FlagBar* bar, int x, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(bar, button, {}, QPoint(x, 11));
    QTest::mouseRelease(bar, button, {}, QPoint(x, 11));
}

TEST_F(FlagBarTest, APressSetsThePositionFromWhereItLands)
{
    // The face is 56 pixels wide: its middle is pixel 28 (420 twips).
    struct Case {
        bool before;
        int x;
        bool after;
    };
    // x 29 and 40 lie right of pixel 28 and turn Value on; x 10 and 27 lie left and turn it off. x
    // 28, the exact middle, leaves the earlier value: false stays false and true stays true.
    const Case cases[] = {{false, 40, true}, {true, 40, true}, {true, 10, false}, {false, 10, false},
                          {false, 29, true}, {true, 27, false}, {false, 28, false}, {true, 28, true}};
    for (const Case& c : cases) {
        control->setValue(c.before);
        clicks->clear();
        Press(control, c.x);
        EXPECT_EQ(control->Value(), c.after) << "from " << c.before << " at " << c.x;
        EXPECT_EQ(control->VisibleFace(), c.after ? OnFace : OffFace);
        EXPECT_EQ(clicks->count(), 1) << "every press raises Click";
    }
}

TEST_F(FlagBarTest, AnyButtonPresses)
{
    // A right-button press at x 50 works like a left-button press.
    Press(control, 50, Qt::RightButton);
    EXPECT_TRUE(control->Value());
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(FlagBarTest, TwoPressesOnTheRightRaiseTwoClicksAndStayOn)
{
    Press(control, 45);
    Press(control, 45);
    EXPECT_EQ(clicks->count(), 2);
    EXPECT_TRUE(control->Value());
}

TEST_F(FlagBarTest, ValueInvertKeepsThePictureAndFlipsValue)
{
    for (bool on : {false, true}) {
        control->setValueInvert(false);
        control->setValue(on);
        control->setValueInvert(true);
        EXPECT_EQ(control->VisibleFace(), on ? OnFace : OffFace);
        EXPECT_EQ(control->Value(), !on);
    }
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(FlagBarTest, InvertedTheOffFaceReadsTrue)
{
    // With invert on, setValue(true) shows the off face. A press at x 45, right of the middle,
    // shows the on face, which then reads false.
    control->setValueInvert(true);
    control->setValue(true);
    EXPECT_EQ(control->VisibleFace(), OffFace);
    Press(control, 45);
    EXPECT_FALSE(control->Value());
}

TEST_F(FlagBarTest, PropertySetsAnnounceAndNeverClick)
{
    // Each set is announced in order, including an unchanged Value and ButtonStyle 0.
    control->setValue(false);  // unchanged still announces
    control->setValueInvert(true);
    control->setButtonStyle(0);
    control->setValue(true);
    EXPECT_EQ(ChangedNames(), QStringList({"Value", "ValueInvert", "ButtonStyle", "Value"}));
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(FlagBarTest, TheSizeIsTheOffFace)
{
    // The off face is 56x23 pixels, which is 840x345 twips at the 15 twips per pixel these numbers
    // give. A request for 2000x2000 twips is overridden, and the mask is one pixel larger each
    // way.
    EXPECT_EQ(QSize(Twips::Width(control), Twips::Height(control)), QSize(840, 345));
    Twips::Place(control, 0, 0, 2000, 2000);
    EXPECT_EQ(control->size(), QSize(56, 23));
    EXPECT_EQ(control->mask(), QRegion(0, 0, 57, 24));
}

TEST_F(FlagBarTest, AStyleWithoutPicturesIsRejectedAndNothingStored)
{
    // Style 1 fits a byte but has no pictures, so it throws SubscriptOutOfRange. 256 does not fit
    // a byte, so it throws Overflow. Neither changes the style or the size, or announces anything.
    ExpectRuntimeError(RuntimeError::SubscriptOutOfRange, [&] { control->setButtonStyle(1); });
    ExpectRuntimeError(RuntimeError::Overflow, [&] { control->setButtonStyle(256); });
    EXPECT_EQ(control->ButtonStyle(), 0);
    EXPECT_EQ(control->size(), QSize(56, 23));
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(FlagBarTest, ALoadedSwitchShowsTheOffFaceAndWritesEveryKey)
{
    // On a live control, reading ValueInvert keeps the face already shown. A fresh control reading
    // the same bag shows the off face, and with invert on it reports Value true.
    control->setValue(true);
    PropertyBag stored;
    stored.WriteProperty("ValueInvert", "True");
    control->ReadProperties(stored);
    EXPECT_EQ(control->VisibleFace(), OnFace) << "loading does not move the knob";

    C_FlagBar fresh(&host_);
    fresh.ReadProperties(stored);
    fresh.show();
    EXPECT_EQ(fresh.VisibleFace(), OffFace);
    EXPECT_TRUE(fresh.Value());
    EXPECT_TRUE(fresh.ValueInvert());

    PropertyBag written;
    // A default control writes both keys, ButtonStyle then ValueInvert, at their defaults 0 and
    // false.
    C_FlagBar().WriteProperties(written);
    EXPECT_EQ(written.Names(), QStringList({"ButtonStyle", "ValueInvert"}));
    EXPECT_EQ(written.ReadProperty("ButtonStyle").toInt(), 0);
    EXPECT_EQ(written.ReadProperty("ValueInvert").toBool(), false);
}

TEST_F(FlagBarTest, ExactlyOneFaceIsVisibleAfterAnySequence)
{
    // The on face is visible exactly when Value differs from ValueInvert. The presses at x 3
    // (left) and x 28 (the middle) are included among the steps.
    const auto check = [&] {
        control->repaint();
        EXPECT_EQ(control->VisibleFaceCount(), 1);
        EXPECT_EQ(control->VisibleFace(), (control->Value() != control->ValueInvert()) ? OnFace : OffFace);
    };
    control->setValue(true);
    check();
    Press(control, 3);
    check();
    control->setValueInvert(true);
    check();
    Press(control, 28);
    check();
    control->setButtonStyle(0);
    check();
    control->ReadProperties(PropertyBag());
    check();
}

TEST_F(FlagBarTest, ThePointerIsThePointingHand)
{
    // The pointer's hot spot sits at (5, 0).
    EXPECT_EQ(control->cursor().hotSpot(), QPoint(5, 0));
}

}  // namespace
