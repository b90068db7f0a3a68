#pragma once

#include "tests/fuzz/IniModel.h"

#include <QString>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <vector>

// The keys of a settings file and what a load makes of their values, written
// out for the fuzz target apart from the code under test.

// What the file holds of a panel, in the file's key order.
struct PanelValues {
    static constexpr int Cells = 6 * 18 + 6 * 9 + 2 * 8 + 2 * 10;
    std::array<unsigned char, Cells> cells{};
    std::array<bool, 3> input{};
    bool exciter = false;
    std::array<bool, 2> muteLock{};
    std::array<int, 9> channel{};  // 3 × channel + item: initial volume, maximum, program
    bool operator==(const PanelValues&) const = default;
};

struct CellGroup {
    const char* prefix;
    int rows, columns;
};
inline constexpr std::array<CellGroup, 4> CellGroups{{{"Music", 6, 18}, {"Mic", 6, 9}, {"Ktv", 2, 8}, {"Eff", 2, 10}}};

// The cell keys, in the order the file has them.
inline const std::vector<QString>& CellKeys()
{
    static const std::vector<QString> keys = [] {
        std::vector<QString> out;
        for (const CellGroup& group : CellGroups)
            for (int row = 0; row < group.rows; ++row)
                for (int column = 0; column < group.columns; ++column)
                    out.push_back(QStringLiteral("%1%2.%3").arg(QLatin1String(group.prefix)).arg(row).arg(column));
        return out;
    }();
    return keys;
}

inline const QString& ChannelKeyOf(int index)
{
    static const std::array<QString, 9> keys = [] {
        std::array<QString, 9> out;
        for (int i = 0; i < 9; ++i)
            out[static_cast<size_t>(i)] = QStringLiteral("VOL%1.%2").arg(i / 3).arg(i % 3);
        return out;
    }();
    return keys[static_cast<size_t>(index)];
}

// A number as the file's values are written: decimal digits with a sign, a
// fraction and an exponent if need be, blanks around; nothing for any other
// text, for a number too large to hold, or for one so small it only rounds
// to nothing.
inline std::optional<double> NumberOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    QByteArray ascii;
    for (const QChar c : trimmed) {
        if (c.unicode() > 127)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < ascii.size() && ascii[at] >= '0' && ascii[at] <= '9')
            ++at;
        return at - from;
    };
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-'))
        ++at;
    qsizetype mantissa = digits();
    if (at < ascii.size() && ascii[at] == '.') {
        ++at;
        mantissa += digits();
    }
    const qsizetype mantissaEnd = at;
    if (mantissa == 0)
        return std::nullopt;
    if (at < ascii.size() && (ascii[at] == 'e' || ascii[at] == 'E')) {
        ++at;
        if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-'))
            ++at;
        if (digits() == 0)
            return std::nullopt;
    }
    if (at != ascii.size())
        return std::nullopt;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double value = strtod_l(ascii.constData(), nullptr, c);
    bool nonZeroDigit = false;
    for (qsizetype i = 0; i < mantissaEnd; ++i)
        nonZeroDigit = nonZeroDigit || (ascii[i] >= '1' && ascii[i] <= '9');
    if (!std::isfinite(value) || (value == 0 && nonZeroDigit))
        return std::nullopt;
    return value;
}

// A whole number; beyond a billion none that the panel takes.
inline std::optional<long> WholeNumberOf(const QString& text)
{
    const std::optional<double> value = NumberOf(text);
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e9)
        return std::nullopt;
    return static_cast<long>(*value);
}

// A cell's byte: the number to the nearest whole one, halves to even.
inline std::optional<unsigned char> CellOf(const QString& text)
{
    const std::optional<double> value = NumberOf(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (!(rounded >= 0 && rounded <= 255))
        return std::nullopt;
    return static_cast<unsigned char>(rounded);
}

enum class LoadOutcome {
    Loaded,      // no message
    Refused,     // not read at all: one message, nothing changed
    WrongModel,  // the wrong-model message, nothing changed
    BadValue,    // the data-error message, the values before the bad one applied
};

struct LoadPrediction {
    LoadOutcome outcome;
    PanelValues panel;
    bool shownModeValues = false;  // the selected rows were put on the faders
    QString badLine;               // the bad value's "key=value", the key spelt as the program does
};

// What loading `file` makes of a panel holding `before`; `maximum(index)` is
// the top of the channel setting box `index`. A channel's volume pair in
// order goes in whole; one out of order goes one box after the other, the
// initial volume held to the window's maximum, then the maximum raised to it.
// `model` is the file as read, or nothing for a file the load refuses.
template <typename Maximum>
LoadPrediction PredictLoad(const IniModel* model, const PanelValues& before, Maximum maximum)
{
    LoadPrediction result{LoadOutcome::Refused, before, false, {}};
    if (!model)
        return result;
    const QString main = QStringLiteral("Main");
    const auto text = [&](const QString& key, const char* otherwise) {
        std::optional<QString> value = model->Value(main, key);
        return value ? *std::move(value) : QString::fromLatin1(otherwise);
    };
    if (text(QStringLiteral("Type"), "NULL") != QLatin1String("QVN-426ZT")) {
        result.outcome = LoadOutcome::WrongModel;
        return result;
    }
    PanelValues& p = result.panel;
    result.outcome = LoadOutcome::BadValue;
    const auto bad = [&](const QString& key, const char* otherwise) {
        result.badLine = key + '=' + text(key, otherwise);
        return result;
    };
    for (size_t index = 0; index < p.cells.size(); ++index) {
        const std::optional<unsigned char> cell = CellOf(text(CellKeys()[index], "0"));
        if (!cell)
            return bad(CellKeys()[index], "0");
        p.cells[index] = *cell;
    }
    result.shownModeValues = true;

    p.input = {};
    const std::optional<long> input = WholeNumberOf(text(QStringLiteral("INPUTSELECT"), "0"));
    if (!input || *input < 0)
        return bad(QStringLiteral("INPUTSELECT"), "0");
    if (*input <= 2)
        p.input[static_cast<size_t>(*input)] = true;
    bool* const switches[] = {&p.exciter, &p.muteLock[0], &p.muteLock[1]};
    const char* const switchKeys[] = {"EX", "MUTE", "LOCK"};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> on = NumberOf(text(QLatin1String(switchKeys[i]), "0"));
        if (!on)
            return bad(QLatin1String(switchKeys[i]), "0");
        *switches[i] = *on != 0;
    }

    for (int first = 0; first < 9; first += 3) {
        const std::optional<long> initial = WholeNumberOf(text(ChannelKeyOf(first), "0"));
        if (!initial || *initial < 0)
            return bad(ChannelKeyOf(first), "0");
        std::optional<long> top = WholeNumberOf(text(ChannelKeyOf(first + 1), "80"));
        if (top && (*top < 0 || *top > maximum(first + 1)))
            top.reset();
        if (top && *initial <= *top) {
            p.channel[first] = static_cast<int>(*initial);
            p.channel[first + 1] = static_cast<int>(*top);
        } else {
            p.channel[first] = static_cast<int>(std::min({*initial, long(maximum(first)), long(p.channel[first + 1])}));
            if (!top)
                return bad(ChannelKeyOf(first + 1), "80");
            p.channel[first + 1] = std::max(static_cast<int>(*top), p.channel[first]);
        }
        const std::optional<long> program = WholeNumberOf(text(ChannelKeyOf(first + 2), "0"));
        if (!program || *program < 0 || *program > maximum(first + 2))
            return bad(ChannelKeyOf(first + 2), "0");
        p.channel[first + 2] = static_cast<int>(*program);
    }
    result.outcome = LoadOutcome::Loaded;
    return result;
}

// Sets in `file` every key SAVE writes for a panel holding `p`, in its order.
inline void SetKeysOf(const PanelValues& p, IniModel& file)
{
    const QString main = QStringLiteral("Main");
    file.Set(main, QStringLiteral("Type"), QStringLiteral("QVN-426ZT"));
    for (size_t index = 0; index < p.cells.size(); ++index)
        file.Set(main, CellKeys()[index], QString::number(p.cells[index]));
    const int input = p.input[0] ? 0 : p.input[1] ? 1 : p.input[2] ? 2 : 3;
    file.Set(main, QStringLiteral("INPUTSELECT"), QString::number(input));
    file.Set(main, QStringLiteral("EX"), QString::number(p.exciter));
    file.Set(main, QStringLiteral("MUTE"), QString::number(p.muteLock[0]));
    file.Set(main, QStringLiteral("LOCK"), QString::number(p.muteLock[1]));
    for (int index = 0; index < 9; ++index)
        file.Set(main, ChannelKeyOf(index), QString::number(p.channel[static_cast<size_t>(index)]));
}
