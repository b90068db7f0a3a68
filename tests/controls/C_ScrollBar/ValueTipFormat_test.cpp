/*
 * Checks ValueTipFormat::Text against a table of tip type, step value and expected text, running
 * one case per parameter set. The stored tip passed in, "designed", comes back unchanged for types
 * 7, 10 and -1, and values beyond a type's table fall back to the plain number.
 */
#include "controls/C_ScrollBar/ValueTipFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct TipCase {
    int type;
    int value;
    const char* text;
};

class ValueTipText : public ::testing::TestWithParam<TipCase> {};

TEST_P(ValueTipText, WordsTheValueByType)
{
    const TipCase c = GetParam();
    EXPECT_EQ(ValueTipFormat::Text(c.type, c.value, QStringLiteral("designed")), QString::fromUtf8(c.text));
}

// The last two cases expect 3 × 2147483647 = 6442450941 and 20 + 10 × 2147483647 = 21474836490,
// both beyond 32 bits, so the text has to be computed in wider integers.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, ValueTipText,
    ::testing::Values(TipCase{0, 7, "7"}, TipCase{0, 0, "0"},
                      TipCase{1, 0, "12ms"}, TipCase{1, 7, "98ms"}, TipCase{1, 15, "196ms"},
                      TipCase{1, 16, "16"},  // beyond the delay table: the plain step number
                      TipCase{2, 0, "0.0s"}, TipCase{2, 25, "2.5s"}, TipCase{2, 60, "6.0s"},
                      TipCase{3, 20, "20ms"},
                      TipCase{4, 0, "0ms"}, TipCase{4, 5, "15ms"},
                      TipCase{5, 3, "3dB"},
                      TipCase{6, 0, "-10dB"}, TipCase{6, 7, "-3dB"}, TipCase{6, 10, "0dB"},
                      TipCase{6, 14, "+4dB"}, TipCase{6, 20, "+10dB"},
                      TipCase{7, 5, "designed"},
                      TipCase{8, 0, "20Hz"}, TipCase{8, 21, "230Hz"},
                      TipCase{9, 0, "OFF"}, TipCase{9, 1, "0.775V"}, TipCase{9, 6, "2V"},
                      TipCase{9, 7, "7"},  // beyond the level table
                      TipCase{10, 5, "designed"}, TipCase{-1, 5, "designed"},
                      // a range far beyond any design still words its top value truly
                      TipCase{4, INT_MAX, "6442450941ms"}, TipCase{8, INT_MAX, "21474836490Hz"}));

}  // namespace
