#pragma once

#include "params/ColumnBindings.h"

#include <QList>

// The factory values of the preset tables, kept as the processor's makers
// list them: one comma-separated list per table and row kind, plus three
// microphone cells that differ from their list.
namespace FactoryValues {

extern const char* const Music;      // every music row
extern const char* const Mic;        // every microphone row, before the overrides
extern const char* const Ktv[2];     // echo rows "KTV1", "KTV2"
extern const char* const Eff[2];     // echo-plus-reverb rows "EFF1", "EFF2"

struct Override {
    int row;
    int column;
    unsigned char value;
};
extern const Override MicOverrides[3];

// The list that row `row` of `table` starts from.
const char* List(PresetTable table, int row);
// The pieces of a list as bytes; a piece that is not a decimal byte throws RuntimeError.
QList<unsigned char> Pieces(const char* list);
// The factory value of one cell, overrides included.
unsigned char Default(PresetTable table, int row, int column);

}  // namespace FactoryValues
