#include "controls/C_ScrollBar/ValueTipFormat.h"

namespace ValueTipFormat {

namespace {

// A step beyond a table has no name of its own; its number is the honest text.
template <std::size_t N>
QString TableText(const std::array<const char*, N>& table, int value)
{
    if (value >= 0 && static_cast<std::size_t>(value) < table.size())
        return QString::fromLatin1(table[static_cast<std::size_t>(value)]);
    return QString::number(value);
}

}  // namespace

QString Text(int type, int value, const QString& shown)
{
    switch (type) {
    case 0:
        return QString::number(value);
    case 1:
        return TableText(DelayTable, value);
    case 2:
        return QString::number(value / 10.0, 'f', 1) + QLatin1String("s");
    case 3:
        return QString::number(value) + QLatin1String("ms");
    case 4:  // wide arithmetic: a huge range must not wrap into a negative text
        return QString::number(qint64{value} * 3) + QLatin1String("ms");
    case 5:
        return QString::number(value) + QLatin1String("dB");
    case 6:
        if (value == 10)
            return QStringLiteral("0dB");
        return (value > 10 ? QLatin1String("+") : QLatin1String()) + QString::number(value - 10) +
               QLatin1String("dB");
    case 8:
        return QString::number(qint64{value} * 10 + 20) + QLatin1String("Hz");
    case 9:
        return TableText(LevelTable, value);
    default:  // 7 keeps the designed caption, and so does any unknown type
        return shown;
    }
}

}  // namespace ValueTipFormat
