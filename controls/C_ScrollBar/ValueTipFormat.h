#pragma once

#include <QString>

#include <array>

// How a fader words its value in the value box, by its ValueTipType.
namespace ValueTipFormat {

// Echo delay of each step of a delay fader (type 1).
inline constexpr std::array<const char*, 16> DelayTable = {
    "12ms",  "24ms",  "36ms",  "49ms",  "61ms",  "73ms",  "86ms",  "98ms",
    "110ms", "122ms", "135ms", "147ms", "159ms", "172ms", "184ms", "196ms"};

// Output level of each step of a limiter fader (type 9).
inline constexpr std::array<const char*, 7> LevelTable = {"OFF",  "0.775V", "1V", "1.2V",
                                                           "1.5V", "1.75V",  "2V"};

// The text for `value` under `type`. Types that leave the caption alone (7 and
// any unknown number) return `shown` unchanged.
QString Text(int type, int value, const QString& shown);

}  // namespace ValueTipFormat
