#pragma once

#include <cmath>

// Conversions of real numbers to integers round halves to the even neighbour
// throughout the program (a fader with maximum 15 starts at 8); stored value
// texts depend on it.
inline long RoundHalfEven(double value)
{
    return std::lrint(value);  // the default rounding mode is to nearest, ties to even
}
