/*
 * Maps each PresetTable to its ParamTable, converts between effect-list items and the EffectSel
 * byte, and fills the tables. FillParamNumbers sets ParamNo from the Tags of the bound controls,
 * and LoadFactoryValues sets Value from FactoryValues. The two touch different fields of each
 * cell, so either may run first.
 */
#include "params/PresetTables.h"

#include "params/FactoryValues.h"

#include <QRegularExpression>

ParamTable& PresetTables::Table(PresetTable table)
{
    switch (table) {
    case PresetTable::Music: return MusicParams;
    case PresetTable::Mic: return MicParams;
    case PresetTable::Ktv: return KtvParams;
    case PresetTable::Eff: return EffParams;
    }
    // Reached only for a value outside the four enumerators, since every case returns.
    throw RuntimeError(RuntimeError::SubscriptOutOfRange, "no such preset table");
}

const ParamTable& PresetTables::Table(PresetTable table) const
{
    // Reuses the non-const switch; that overload only returns a reference and changes nothing.
    return const_cast<PresetTables*>(this)->Table(table);
}

unsigned char PresetTables::EffectSelForItem(int item)
{
    if (item < 0 || item > 3)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "effect list item " + std::to_string(item));
    // Items 0 and 1 give selectors 0 and 1, and items 2 and 3 give 20 and 21. For example, item 3
    // gives 3 - 2 + 20 = 21.
    return static_cast<unsigned char>(item < 2 ? item : item - 2 + 20);
}

int PresetTables::ItemForEffectSel(unsigned char effectSel)
{
    // The inverse: selectors below 20 pass through unchanged, and 21 gives 21 - 20 + 2 = 3.
    return IsKtv(effectSel) ? effectSel : effectSel - 20 + 2;
}

void PresetTables::FillParamNumbers(PresetTable table, const QStringList& tags)
{
    const TableLayout& layout = Layout(table);
    // There must be exactly one Tag per column, in layout order.
    if (tags.size() != layout.columns)
        throw DesignDataError(QStringLiteral("%1 needs %2 Tags, got %3")
                                  .arg(QLatin1String(layout.name))
                                  .arg(layout.columns)
                                  .arg(tags.size())
                                  .toStdString());
    ParamTable& cells = Table(table);
    for (int column = 0; column < layout.columns; ++column) {
        const std::optional<unsigned char> paramNo = ParamNoFromTag(tags[column]);
        if (!paramNo)
            throw DesignDataError(QStringLiteral("the Tag \"%1\" of %2 is not a parameter number 0..255")
                                      .arg(tags[column], layout.bindings[column].ControlName())
                                      .toStdString());
        // Every row of a column gets the same parameter number.
        for (int row = 0; row < cells.Rows(); ++row)
            cells(row, column).ParamNo = *paramNo;
    }
}

std::optional<unsigned char> PresetTables::ParamNoFromTag(const QString& tag)
{
    // At most three digits pass the pattern, so toInt cannot overflow before the 255 check. "256"
    // matches the pattern but is rejected, and "0255" fails the pattern.
    static const QRegularExpression decimal(QStringLiteral("^\\d{1,3}$"));
    // Blanks around the number are dropped first, so " 12 " gives 12.
    const QString text = tag.trimmed();
    if (!decimal.match(text).hasMatch() || text.toInt() > 255)
        return std::nullopt;
    return static_cast<unsigned char>(text.toInt());
}

void PresetTables::LoadFactoryValues()
{
    for (PresetTable table : AllPresetTables) {
        ParamTable& cells = Table(table);
        for (int row = 0; row < cells.Rows(); ++row) {
            const QList<unsigned char> pieces = FactoryValues::Pieces(FactoryValues::List(table, row));
            // Each factory list needs exactly one piece per column. Pieces itself throws on a
            // piece that is not a byte.
            if (pieces.size() != cells.Columns())
                throw RuntimeError(RuntimeError::SubscriptOutOfRange,
                                   std::string(Layout(table).name) + " factory list has the wrong length");
            for (int column = 0; column < cells.Columns(); ++column)
                cells(row, column).Value = pieces[column];
        }
    }
    // The overrides go in after every row is filled, so they take the place of their cells' values
    // from the Mic list.
    for (const FactoryValues::Override& o : FactoryValues::MicOverrides)
        MicParams(o.row, o.column).Value = o.value;
}
