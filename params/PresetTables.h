#pragma once

#include "params/ColumnBindings.h"
#include "params/ParamTable.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

// The design data of the main window is wrong (a Tag that is no parameter
// number, a missing control). Nothing can be sent correctly, so the program
// must not start.
class DesignDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The four preset tables and the three selectors naming their current rows;
// the main window owns one for its whole life.
class PresetTables {
public:
    ParamTable MusicParams{Layout(PresetTable::Music).rows, Layout(PresetTable::Music).columns};
    ParamTable MicParams{Layout(PresetTable::Mic).rows, Layout(PresetTable::Mic).columns};
    ParamTable KtvParams{Layout(PresetTable::Ktv).rows, Layout(PresetTable::Ktv).columns};
    ParamTable EffParams{Layout(PresetTable::Eff).rows, Layout(PresetTable::Eff).columns};

    unsigned char MusicMode = 0;  // current row of MusicParams, 0..5
    unsigned char MicMode = 0;    // current row of MicParams, 0..5
    // Current effect program: 0 and 1 are rows of KtvParams, 20 and 21 rows 0
    // and 1 of EffParams. The same byte is the row byte of the effect frames.
    unsigned char EffectSel = 0;

    ParamTable& Table(PresetTable table);
    const ParamTable& Table(PresetTable table) const;

    // The effect selector for item k (0..3) of the effect list, and back.
    static unsigned char EffectSelForItem(int item);
    static int ItemForEffectSel(unsigned char effectSel);
    static bool IsKtv(unsigned char effectSel) { return effectSel < 20; }

    // Sets ParamNo of every cell of `table` from the Tag texts of its bound
    // controls, in column order. A Tag that is not a decimal number 0..255, or
    // a list of the wrong length, throws DesignDataError naming the control.
    void FillParamNumbers(PresetTable table, const QStringList& tags);
    // The parameter number a control's Tag holds: a decimal number 0..255,
    // blanks around it allowed; nothing for any other text.
    static std::optional<unsigned char> ParamNoFromTag(const QString& tag);

    // Puts the factory values into the Value of every cell of the four tables.
    // ParamNo and the selectors stay as they are.
    void LoadFactoryValues();
};
