/*
 * Checks the four preset tables: their fixed shapes, the factory values loaded into them, the
 * parameter numbers filled from control Tags, and the mapping between effect list items and
 * selector bytes. LoadedTables fills the parameter numbers and then the factory values, as at
 * start-up. The parameterised TagFill cases show that a bad Tag stops the fill with a
 * DesignDataError that names the control.
 */
#include "params/FactoryValues.h"
#include "params/PresetTables.h"

#include <gtest/gtest.h>

namespace {

// The Tags the main window's controls carry: the bindings' parameter numbers as text.
QStringList DesignTags(PresetTable table)
{
    QStringList tags;
    for (const ColumnBinding& b : Bindings(table))
        tags << QString::number(b.paramNo);
    return tags;
}

PresetTables LoadedTables()
{
    PresetTables tables;
    for (PresetTable t : AllPresetTables)
        tables.FillParamNumbers(t, DesignTags(t));
    tables.LoadFactoryValues();
    return tables;
}

// Copies one row's Value fields, left to right, for comparison as a list.
QList<int> RowValues(const ParamTable& table, int row)
{
    QList<int> out;
    for (int c = 0; c < table.Columns(); ++c)
        out << table(row, c).Value;
    return out;
}

}  // namespace

TEST(PresetTables, TablesHaveTheirFixedBounds)
{
    PresetTables tables;
    // Rows and columns in AllPresetTables order: Music 6x18, Mic 6x9, Ktv 2x8, Eff 2x10. Each
    // table has one binding per column.
    const int shapes[4][2] = {{6, 18}, {6, 9}, {2, 8}, {2, 10}};
    for (PresetTable t : AllPresetTables) {
        const auto& shape = shapes[static_cast<int>(t)];
        EXPECT_EQ(tables.Table(t).Rows(), shape[0]);
        EXPECT_EQ(tables.Table(t).Columns(), shape[1]);
        EXPECT_EQ(static_cast<int>(Bindings(t).size()), shape[1]);
    }
    // Ktv has rows 0-1 and Eff has columns 0-9, so both calls are one past the end and throw.
    EXPECT_THROW(tables.KtvParams(2, 0), RuntimeError);
    EXPECT_THROW(tables.EffParams(0, 10), RuntimeError);
}

TEST(PresetTables, EveryFactoryListHasOnePiecePerColumn)
{
    for (PresetTable t : AllPresetTables)
        for (int row = 0; row < Layout(t).rows; ++row)
            EXPECT_EQ(FactoryValues::Pieces(FactoryValues::List(t, row)).size(), Layout(t).columns)
                << Layout(t).name << " row " << row;
}

TEST(PresetTables, EveryDefaultLiesWithinItsColumnsMaximum)
{
    const PresetTables tables = LoadedTables();
    for (PresetTable t : AllPresetTables) {
        const ParamTable& cells = tables.Table(t);
        for (int row = 0; row < cells.Rows(); ++row)
            for (int c = 0; c < cells.Columns(); ++c)
                EXPECT_LE(cells(row, c).Value, Bindings(t)[c].maxValue) << Layout(t).name << "(" << row << "," << c << ")";
    }
}

TEST(PresetTables, FactoryValuesIncludeTheMicrophoneOverrides)
{
    const PresetTables tables = LoadedTables();
    EXPECT_EQ(RowValues(tables.MusicParams, 5),
              (QList<int>{10, 10, 10, 10, 10, 10, 10, 1, 80, 80, 10, 10, 10, 21, 30, 30, 0, 0}));
    EXPECT_EQ(RowValues(tables.MicParams, 0), (QList<int>{7, 10, 10, 10, 10, 10, 10, 0, 6}));
    EXPECT_EQ(RowValues(tables.MicParams, 1), (QList<int>{7, 10, 10, 10, 10, 10, 10, 0, 3}));
    EXPECT_EQ(RowValues(tables.MicParams, 2), (QList<int>{10, 10, 10, 10, 10, 10, 10, 0, 6}));
    EXPECT_EQ(RowValues(tables.KtvParams, 1), (QList<int>{8, 14, 40, 68, 80, 63, 80, 66}));
    EXPECT_EQ(RowValues(tables.EffParams, 1), (QList<int>{8, 14, 50, 68, 50, 45, 55, 20, 80, 80}));
    EXPECT_EQ(FactoryValues::Default(PresetTable::Mic, 1, 8), 3);
    EXPECT_EQ(FactoryValues::Default(PresetTable::Mic, 2, 8), 6);
}

TEST(PresetTables, FactoryValuesLeaveParamNumbersAndSelectorsAlone)
{
    PresetTables tables = LoadedTables();
    tables.MusicMode = 3;
    tables.MicMode = 1;
    tables.EffectSel = 21;
    tables.MusicParams(3, 0).Value = 0;
    tables.LoadFactoryValues();
    // Loading factory values resets cell values (0 back to 10) but keeps parameter numbers and the
    // three selectors.
    EXPECT_EQ(tables.MusicParams(3, 0).Value, 10);
    EXPECT_EQ(tables.MusicParams(3, 7).ParamNo, 29);
    EXPECT_EQ(tables.MusicMode, 3);
    EXPECT_EQ(tables.MicMode, 1);
    EXPECT_EQ(tables.EffectSel, 21);
}

TEST(PresetTables, TagFillSetsEveryRowOfAColumn)
{
    const PresetTables tables = LoadedTables();
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(tables.MicParams(row, 7).ParamNo, 8);
        EXPECT_EQ(tables.MicParams(row, 8).ParamNo, 7);
        EXPECT_EQ(tables.MusicParams(row, 16).ParamNo, 21);
        EXPECT_EQ(tables.MusicParams(row, 17).ParamNo, 28);
    }
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(tables.EffParams(row, 3).ParamNo, 199);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(tables.KtvParams(row, c).ParamNo, tables.EffParams(row, c).ParamNo);
    }
    EXPECT_EQ(tables.KtvParams(0, 0).ParamNo, 82);
    EXPECT_EQ(tables.KtvParams(0, 1).ParamNo, 80);
    EXPECT_EQ(tables.KtvParams(0, 2).ParamNo, 98);
}

TEST(PresetTables, CellsHoldAnyByteWithoutClamping)
{
    PresetTables tables = LoadedTables();
    for (int value : {0, 16, 200, 255}) {
        // Value is a plain byte, so 16 and 200 are kept even though the column maximum is 15.
        tables.KtvParams(0, 0).Value = static_cast<unsigned char>(value);  // column maximum 15
        EXPECT_EQ(tables.KtvParams(0, 0).Value, value);
    }
    tables.MusicParams(0, 16).Value = 2;  // a switch column
    EXPECT_EQ(tables.MusicParams(0, 16).Value, 2);
}

TEST(PresetTables, EffectListItemsMapToTheWireRowBytes)
{
    const unsigned char expected[4] = {0, 1, 20, 21};
    for (int item = 0; item < 4; ++item) {
        // List items 0-3 map to selector bytes 0, 1, 20 and 21 and back. Byte 1 counts as Ktv and
        // 20 does not; an item past the list throws.
        EXPECT_EQ(PresetTables::EffectSelForItem(item), expected[item]);
        EXPECT_EQ(PresetTables::ItemForEffectSel(expected[item]), item);
    }
    EXPECT_TRUE(PresetTables::IsKtv(1));
    EXPECT_FALSE(PresetTables::IsKtv(20));
    EXPECT_THROW(PresetTables::EffectSelForItem(4), RuntimeError);
}

struct BadTag {
    const char* tag;
};

class TagFill : public ::testing::TestWithParam<BadTag> {};

TEST_P(TagFill, ABadTagStopsTheStartNamingTheControl)
{
    PresetTables tables;
    QStringList tags = DesignTags(PresetTable::Mic);
    // Replaces the last Mic column's Tag, which belongs to the control the error must name.
    tags[8] = QString::fromUtf8(GetParam().tag);
    try {
        tables.FillParamNumbers(PresetTable::Mic, tags);
        FAIL() << "accepted the Tag '" << GetParam().tag << "'";
    } catch (const DesignDataError& e) {
        EXPECT_NE(std::string(e.what()).find("C_ScrollBar1(8)"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, TagFill,
                         ::testing::Values(BadTag{""}, BadTag{"abc"}, BadTag{"256"}, BadTag{"-1"}, BadTag{"7.5"},
                                           BadTag{"0x10"}, BadTag{"1000"}));

TEST(PresetTables, TagFillRefusesAListOfTheWrongLength)
{
    PresetTables tables;
    QStringList tags = DesignTags(PresetTable::Music);
    // One Tag short of the column count is refused.
    tags.removeLast();
    EXPECT_THROW(tables.FillParamNumbers(PresetTable::Music, tags), DesignDataError);
    tags = DesignTags(PresetTable::Music);
    // Blanks around a number are trimmed, so every row of the column gets 28.
    tags[17] = QStringLiteral(" 28 ");  // blanks around a number are harmless
    EXPECT_NO_THROW(tables.FillParamNumbers(PresetTable::Music, tags));
    EXPECT_EQ(tables.MusicParams(5, 17).ParamNo, 28);
}
