/*
 * Checks C_ScrollBar's model without any input: its defaults, how MaxValue and MaxValuePreview
 * place Value, clamping, ValueTip text per tip type, where the title label sits, and the
 * PropertyBag round trip. Each test builds its own fader, so the order of the setters within a
 * test is part of what is checked. Setting MaxValue throws away any earlier Value and puts it at
 * half the range, while MaxValuePreview keeps a value that still fits.
 */
#include "controls/C_ScrollBar/C_ScrollBar.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(C_ScrollBarModel, NewFaderStandsAtHalfOfTen)
{
    C_ScrollBar fader;
    EXPECT_EQ(fader.MaxValue(), 10);
    EXPECT_EQ(fader.Value(), 5);
    EXPECT_EQ(fader.ValueTip(), "5");
    EXPECT_TRUE(fader.Enabled());
    EXPECT_FALSE(fader.ShowSize());
    EXPECT_EQ(fader.height(), 100);
}

TEST(C_ScrollBarModel, MaxValuePutsTheValueAtHalfRoundingHalvesToEven)
{
    // Each pair is a MaxValue and its expected half: 15 gives 7.5, rounded to the even 8; 9 gives
    // 4.5, rounded to 4; 5 gives 2.5, rounded to 2; 7 gives 3.5, rounded to 4; 1 gives 0.5,
    // rounded to 0.
    const std::pair<int, int> cases[] = {{15, 8}, {9, 4}, {1, 0}, {5, 2}, {7, 4}, {80, 40}, {20, 10}};
    for (const auto& [max, half] : cases) {
        C_ScrollBar fader;
        // Value is set to 1 first, so getting exactly half back shows that the old value was
        // dropped, not clamped.
        fader.setValue(1);
        fader.setMaxValue(max);
        EXPECT_EQ(fader.MaxValue(), max);
        EXPECT_EQ(fader.Value(), half) << "MaxValue " << max;
        EXPECT_EQ(fader.ValueTip(), QString::number(half));
    }
}

TEST(C_ScrollBarModel, MaxValuePreviewKeepsAValueThatFits)
{
    C_ScrollBar fader;
    fader.setValue(7);
    // 7 does not fit under 4, so it is clamped to the new top; the case below with 3 shows that a
    // value which fits stays put instead of moving to half.
    fader.setMaxValuePreview(4);
    EXPECT_EQ(fader.MaxValue(), 4);
    EXPECT_EQ(fader.Value(), 4);
    EXPECT_EQ(fader.ValueTip(), "4");

    fader.setMaxValue(10);
    fader.setValue(3);
    fader.setMaxValuePreview(4);
    EXPECT_EQ(fader.Value(), 3);
}

TEST(C_ScrollBarModel, ValueIsClampedToTheRange)
{
    C_ScrollBar fader;
    fader.setValue(-5);
    EXPECT_EQ(fader.Value(), 0);
    fader.setValue(13);
    EXPECT_EQ(fader.Value(), 10);
    EXPECT_EQ(fader.ValueTip(), "10");
}

TEST(C_ScrollBarModel, TypeSevenKeepsTheDesignedTip)
{
    C_ScrollBar fader;
    fader.setValueTip("Gain");
    fader.setValueTipType(7);
    fader.setValue(3);
    // setMaxValue moves Value to 10, half of 20, yet type 7 still shows the designed text;
    // switching to type 6 then words that 10.
    fader.setMaxValue(20);
    EXPECT_EQ(fader.ValueTip(), "Gain");

    fader.setValueTipType(6);  // a type that words the value takes over at once
    EXPECT_EQ(fader.ValueTip(), "0dB");
}

TEST(C_ScrollBarModel, ARangeOfZeroOrLessPinsTheValueAtZero)
{
    C_ScrollBar fader;
    fader.setMaxValue(0);
    fader.setValue(4);
    EXPECT_EQ(fader.Value(), 0);
    fader.setMaxValue(-3);
    EXPECT_EQ(fader.Value(), 0);
    // With MaxValue 10 the input tests put value 5 at row 65 and 10 at row 36, that is 94 minus
    // 5.8 per step; with a range of zero or less, one step takes the whole 58-pixel track and
    // value 0 sits on the bottom row 94.
    EXPECT_FLOAT_EQ(fader.PixelsPerStep(), 58.0f);
    EXPECT_EQ(fader.ThumbY(), 94);  // drawn at the bottom, inside the track
}

// Every property set stores, redraws and announces itself under its own
// name; none of them is user input, so none raises Scroll or MouseIn.
TEST(C_ScrollBarModel, PropertySetsAnnounceThemselvesAndNeverScroll)
{
    C_ScrollBar fader;
    // The spies are attached before any setter, so every announcement and any stray Scroll or
    // MouseIn is counted.
    QSignalSpy scrolls(&fader, &C_ScrollBar::Scroll);
    QSignalSpy mouseIns(&fader, &C_ScrollBar::MouseIn);
    QSignalSpy changes(&fader, &C_ScrollBar::PropertyChanged);

    // Each entry pairs the name that PropertyChanged must carry with a setter; the setters run in
    // this order, so the checks after the loop see their combined effect.
    const std::pair<const char*, std::function<void()>> sets[] = {
        {"Enabled", [&] { fader.setEnabled(false); }},
        {"Value", [&] { fader.setValue(9); }},
        {"ValueTip", [&] { fader.setValueTip("x"); }},
        {"MaxValue", [&] { fader.setMaxValue(20); }},
        {"MaxValuePreview", [&] { fader.setMaxValuePreview(12); }},
        {"Title", [&] { fader.setTitle("BASS"); }},
        {"TitleVisible", [&] { fader.setTitleVisible(false); }},
        {"ShowSize", [&] { fader.setShowSize(true); }},
        {"Text1", [&] { fader.setText1("Max"); }},
        {"Text2", [&] { fader.setText2("Mid"); }},
        {"Text3", [&] { fader.setText3("Min"); }},
        {"ValueGlobal", [&] { fader.setValueGlobal(true); }},
        {"ValueTipType", [&] { fader.setValueTipType(6); }},
    };
    for (const auto& [name, set] : sets) {
        changes.clear();
        set();
        ASSERT_EQ(changes.count(), 1) << name;
        EXPECT_EQ(changes.at(0).at(0).toString(), name);
    }
    EXPECT_EQ(scrolls.count(), 0);
    EXPECT_EQ(mouseIns.count(), 0);
    EXPECT_EQ(fader.LastScrollValue(), 0);  // a value from code is not a reported one

    EXPECT_FALSE(fader.Enabled());
    EXPECT_FALSE(fader.TitleVisible());
    EXPECT_TRUE(fader.ValueGlobal());
    EXPECT_EQ(fader.Text1(), "Max");
    EXPECT_EQ(fader.Text2(), "Mid");
    EXPECT_EQ(fader.Text3(), "Min");
    // setValue(9) was overridden by setMaxValue(20), which put Value at half, 10;
    // MaxValuePreview(12) kept it because it fits, and type 6 words it as 0dB.
    EXPECT_EQ(fader.Value(), 10);
    EXPECT_EQ(fader.ValueTip(), "0dB");
}

TEST(C_ScrollBarModel, TitleStandsCentredOverTheTrack)
{
    C_ScrollBar fader;
    const auto* title = fader.findChild<QLabel*>("Label1");
    ASSERT_NE(title, nullptr);
    for (const char* text : {"BASS", "57Hz", "SUB MicOn Vol", ""}) {
        fader.setTitle(text);
        EXPECT_EQ(title->text(), text);
        // x is 51 minus half the label width, so the label's centre stays at column 51 for every
        // caption, the empty one included.
        EXPECT_EQ(title->x(), 51 - title->width() / 2) << text;
        EXPECT_EQ(title->y(), 1);
    }
    fader.setTitle("BASS");
    fader.setTitle("SUB MicOn Vol");
    // A label 24 pixels wide would start at 51 - 12; ending up further left shows the label was
    // resized for the longer caption after the short one.
    EXPECT_LT(title->x(), 51 - 12);  // sized to the longer caption, not kept at the old width
}

TEST(C_ScrollBarModel, FreshFaderWritesEveryKeyDefaultsIncluded)
{
    C_ScrollBar fader;
    PropertyBag bag;
    fader.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList({"MaxValue", "Title", "ValueTip", "Text1", "Text2", "Text3", "Enabled",
                                        "ShowSize", "TitleVisible", "ValueGlobal", "ValueTipType"}));
    // Value is never written, so a loaded fader always gets half of MaxValue.
    EXPECT_FALSE(bag.Contains("Value"));
    EXPECT_EQ(bag.ReadProperty("MaxValue").toInt(), 10);
    EXPECT_EQ(bag.ReadProperty("Enabled").toBool(), true);
    EXPECT_EQ(bag.ReadProperty("ShowSize").toBool(), false);
    EXPECT_EQ(bag.ReadProperty("TitleVisible").toBool(), true);
    EXPECT_EQ(bag.ReadProperty("ValueGlobal").toBool(), false);
    EXPECT_EQ(bag.ReadProperty("ValueTipType").toInt(), 0);
}

TEST(C_ScrollBarModel, ReadingAnEmptyBagGivesTheDefaultsQuietly)
{
    C_ScrollBar fader;
    fader.setEnabled(false);
    fader.setShowSize(true);
    // The spy starts after the two setters, so only changes caused by reading the bag would be
    // counted.
    QSignalSpy changes(&fader, &C_ScrollBar::PropertyChanged);
    fader.ReadProperties(PropertyBag());

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(fader.MaxValue(), 10);
    EXPECT_EQ(fader.Value(), 5);
    // Every key missing from the bag gives its default, which overwrites the Enabled and ShowSize
    // set above; text properties default to "None".
    EXPECT_EQ(fader.Title(), "None");
    EXPECT_EQ(fader.ValueTip(), "5");  // type 0 rewrites the stored "None"
    EXPECT_EQ(fader.Text1(), "None");
    EXPECT_EQ(fader.Text2(), "None");
    EXPECT_EQ(fader.Text3(), "None");
    EXPECT_TRUE(fader.Enabled());
    EXPECT_FALSE(fader.ShowSize());
    EXPECT_TRUE(fader.TitleVisible());
    EXPECT_FALSE(fader.ValueGlobal());
    EXPECT_EQ(fader.ValueTipType(), 0);
}

TEST(C_ScrollBarModel, PropertiesSurviveWriteAndRead)
{
    C_ScrollBar designed;
    designed.setMaxValue(15);
    designed.setTitle("ECHO-A DLY");
    designed.setText1("196ms");
    designed.setText2("98ms");
    designed.setText3("12ms");
    designed.setEnabled(false);
    designed.setShowSize(true);
    designed.setTitleVisible(false);
    designed.setValueGlobal(true);
    designed.setValueTipType(7);
    designed.setValueTip("Delay");
    PropertyBag bag;
    designed.WriteProperties(bag);

    C_ScrollBar loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.MaxValue(), 15);
    EXPECT_EQ(loaded.Value(), 8);  // half of 15, halves to even; Value is not stored
    EXPECT_EQ(loaded.Title(), "ECHO-A DLY");
    EXPECT_EQ(loaded.ValueTip(), "Delay");
    EXPECT_EQ(loaded.Text1(), "196ms");
    EXPECT_EQ(loaded.Text2(), "98ms");
    EXPECT_EQ(loaded.Text3(), "12ms");
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_TRUE(loaded.ShowSize());
    EXPECT_FALSE(loaded.TitleVisible());
    EXPECT_TRUE(loaded.ValueGlobal());
    EXPECT_EQ(loaded.ValueTipType(), 7);
    EXPECT_EQ(loaded.height(), 111);  // the large layout's height comes with the loaded ShowSize

    PropertyBag again;
    loaded.WriteProperties(again);
    // Writing the loaded fader again must give the same value for every key that the first bag
    // held.
    for (const QString& key : bag.Names())
        EXPECT_EQ(again.ReadProperty(key), bag.ReadProperty(key)) << key.toStdString();
}

TEST(C_ScrollBarModel, ReadsDesignFileTextsAndIgnoresBadNumbers)
{
    PropertyBag bag;
    // Values arrive as strings, as from a design file; "abc" is not a number, so MaxValue keeps
    // its default 10, while "6", "True" and "False" are read as a number and as booleans.
    bag.WriteProperty("MaxValue", "abc");
    bag.WriteProperty("ValueTipType", "6");
    bag.WriteProperty("ShowSize", "True");
    bag.WriteProperty("Enabled", "False");
    C_ScrollBar fader;
    fader.ReadProperties(bag);
    EXPECT_EQ(fader.MaxValue(), 10);
    EXPECT_EQ(fader.ValueTipType(), 6);
    // Value is half of the default 10, that is 5, which type 6 words as -5dB.
    EXPECT_EQ(fader.ValueTip(), "-5dB");
    EXPECT_TRUE(fader.ShowSize());
    EXPECT_FALSE(fader.Enabled());
}

}  // namespace
