/*
 * Factory defaults of the four preset tables, kept as comma-separated number lists: one list
 * shared by all rows of Music and of Mic, and one per row of Ktv and Eff. Default answers a few
 * Mic cells from MicOverrides; otherwise it parses the row's list and picks the column.
 */
#include "params/FactoryValues.h"

#include "platform/RuntimeError.h"

#include <QByteArray>

namespace FactoryValues {

const char* const Music = "10,10,10,10,10,10,10,1,80,80,10,10,10,21,30,30,0,0";
const char* const Mic = "10,10,10,10,10,10,10,0,6";
const char* const Ktv[2] = {"6,14,40,68,90,63,75,63", "8,14,40,68,80,63,80,66"};
const char* const Eff[2] = {"8,14,40,68,50,45,45,20,88,90", "8,14,50,68,50,45,55,20,80,80"};

const Override MicOverrides[3] = {{0, 0, 7}, {1, 0, 7}, {1, 8, 3}};

const char* List(PresetTable table, int row)
{
    // Checked against the table's row count, so Ktv[row] and Eff[row] stay inside their two lists.
    if (row < 0 || row >= Layout(table).rows)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "no factory list for row " + std::to_string(row));
    switch (table) {
    case PresetTable::Music: return Music;
    case PresetTable::Mic: return Mic;
    case PresetTable::Ktv: return Ktv[row];
    case PresetTable::Eff: return Eff[row];
    }
    return "";
}

QList<unsigned char> Pieces(const char* list)
{
    QList<unsigned char> out;
    for (const QByteArray& piece : QByteArray(list).split(',')) {
        bool ok = false;
        const long number = piece.toLong(&ok);
        if (!ok)
            throw RuntimeError(RuntimeError::TypeMismatch, "factory value '" + piece.toStdString() + "' is not a number");
        out.append(CByte(number));
    }
    return out;
}

unsigned char Default(PresetTable table, int row, int column)
{
    if (table == PresetTable::Mic) {
        for (const Override& o : MicOverrides)
            if (o.row == row && o.column == column)
                return o.value;
    }
    // The list is parsed anew on each call, and a column past its end gives 0 through
    // QList::value. Default(Music, 3, 13) gives 21.
    return Pieces(List(table, row)).value(column);
}

}  // namespace FactoryValues
