/*
 * Tests the option control, a disc face with a caption label, through PictureControlFixture.
 * Placement is checked to force a height of 260 twips and a width of at least 500. Clicks on the
 * disc or the caption must raise Click without changing Value. Value chooses both the visible face
 * and the caption colour. Setters announce every set, and ReadProperties and WriteProperties carry
 * Caption and Value. An empty bag gives "Label1", unselected.
 */
#include "controls/C_Option/C_Option.h"
#include "controls/common/PictureControlFixture.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QLabel>

namespace {

using OptionTest = PictureControlFixture<C_Option>;

constexpr int SelectedFace = 0;
constexpr int UnselectedFace = 1;

TEST_F(OptionTest, WidthIsAtLeast500TwipsAndHeightAlways260)
{
    struct Case {
        int width, height;
        int expectedWidth;
    };
    // Twips are kept at the grain of a pixel: 500 twips is 33 pixels, 260 is 17.
    const Case cases[] = {{300, 900, 500}, {0, 0, 500}, {500, 260, 500}, {1200, 100, 1200}, {4000, 5000, 4000}};
    // For example, a request for 300x900 twips gives 500x260 and one for 1200x100 gives 1200x260.
    // The mask always covers one pixel more than the control each way.
    for (const Case& c : cases) {
        Twips::Place(control, 0, 0, c.width, c.height);
        EXPECT_EQ(control->width(), Twips::ToPixels(c.expectedWidth)) << c.width;
        EXPECT_EQ(control->height(), Twips::ToPixels(260)) << c.height;
        EXPECT_EQ(control->mask(), QRegion(0, 0, control->width() + 1, control->height() + 1));
    }
}

TEST_F(OptionTest, ClickingTheDiscOrTheCaptionRaisesClickAndLeavesValue)
{
    // The width of 1200 twips gives the caption label room, so that its centre is a point distinct
    // from the disc at (8, 8).
    Twips::SetWidth(control, 1200);
    control->setCaption("EQ");
    const QPoint disc(8, 8);
    const QPoint caption = control->CaptionLabel()->geometry().center();
    ASSERT_TRUE(control->CaptionLabel()->geometry().contains(caption));
    // With Value false, clicks on both the disc and the caption leave it false. After
    // setValue(true), a caption click leaves it true. That makes three Clicks in all.
    for (const QPoint& at : {disc, caption}) {
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
        EXPECT_FALSE(control->Value());
    }
    control->setValue(true);
    QTest::mouseClick(control, Qt::LeftButton, {}, caption);
    EXPECT_TRUE(control->Value());
    EXPECT_EQ(clicks->count(), 3);
}

TEST_F(OptionTest, ValueChoosesTheDiscAndTheCaptionColour)
{
    const auto captionColour = [&] { return control->CaptionLabel()->palette().color(QPalette::WindowText); };
    // Selected shows face 0 with caption colour 0x00FFFF; unselected shows face 1 with 0x3E4040.
    // Exactly one face is visible.
    control->setValue(true);
    EXPECT_EQ(control->VisibleFace(), SelectedFace);
    EXPECT_EQ(captionColour(), VbColor(0x00FFFF));
    control->setValue(false);
    EXPECT_EQ(control->VisibleFace(), UnselectedFace);
    EXPECT_EQ(captionColour(), VbColor(0x3E4040));
    EXPECT_EQ(control->VisibleFaceCount(), 1);
}

TEST(OptionLook, AFreshOptionShowsTheUnselectedDiscAndCaptionColour)
{
    // A default-constructed option, not the fixture's control, shows the unselected look before
    // any property is set.
    C_Option option;
    EXPECT_EQ(option.VisibleFace(), UnselectedFace);
    EXPECT_EQ(option.CaptionLabel()->palette().color(QPalette::WindowText), VbColor(0x3E4040));
}

TEST_F(OptionTest, PropertySetsAnnounceAndNeverClick)
{
    // Each set is announced in order, an unchanged Value included, and none raises Click.
    control->setValue(false);  // unchanged still announces
    control->setCaption("EL");
    control->setValue(true);
    EXPECT_EQ(ChangedNames(), QStringList({"Value", "Caption", "Value"}));
    EXPECT_EQ(control->Caption(), "EL");
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(OptionTest, AnEmptyBagGivesLabel1UnselectedAndEveryKeyIsWritten)
{
    control->setCaption("EQ");
    control->setValue(true);
    // An empty bag resets Caption to "Label1" and Value to false, whatever was set before.
    control->ReadProperties(PropertyBag());
    EXPECT_EQ(control->Caption(), "Label1");
    EXPECT_FALSE(control->Value());
    EXPECT_EQ(control->VisibleFace(), UnselectedFace);

    PropertyBag written;
    control->WriteProperties(written);
    EXPECT_EQ(written.Names(), QStringList({"Caption", "Value"}));
    EXPECT_EQ(written.ReadProperty("Caption").toString(), "Label1");
    EXPECT_EQ(written.ReadProperty("Value").toBool(), false);
}

TEST_F(OptionTest, SettingsRoundTripThroughABag)
{
    PropertyBag stored;
    stored.WriteProperty("Caption", "EQ");
    stored.WriteProperty("Value", true);
    // Loading from a bag raises no Click. A copy that reads the written bag gets the same Caption
    // and Value back.
    control->ReadProperties(stored);
    EXPECT_EQ(control->Caption(), "EQ");
    EXPECT_TRUE(control->Value());
    EXPECT_EQ(clicks->count(), 0);

    PropertyBag written;
    control->WriteProperties(written);
    C_Option copy;
    copy.ReadProperties(written);
    EXPECT_EQ(copy.Caption(), "EQ");
    EXPECT_TRUE(copy.Value());
}

TEST_F(OptionTest, ThePointerIsThePointingHand)
{
    // The pointer's hot spot sits at (5, 0).
    EXPECT_EQ(control->cursor().hotSpot(), QPoint(5, 0));
}

}  // namespace
