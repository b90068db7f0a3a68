#pragma once

#include <QString>

#include <array>
#include <span>

// The four preset tables and the one control of the main window bound to each
// of their columns. This is the only place that states a column's parameter
// number, maximum, title and value-tip kind: the main window's fader rows take
// their Tag, Title, MaxValue and ValueTipType from here, and the tables take
// their parameter numbers back from those Tags when the window loads.
enum class PresetTable { Music, Mic, Ktv, Eff };

constexpr std::array<PresetTable, 4> AllPresetTables{PresetTable::Music, PresetTable::Mic, PresetTable::Ktv,
                                                     PresetTable::Eff};

struct ColumnBinding {
    enum Kind { Fader, Switch };

    const char* control;     // the control array's name, or the single switch's name
    int item;                // index in the control array; -1 for a single control
    Kind kind;
    const char* title;       // the fader's Title, or the label beside the switch
    unsigned char paramNo;   // the control's Tag
    int maxValue;            // the fader's MaxValue; 1 for a switch
    int tipType;             // the fader's ValueTipType; -1 for a switch

    // "C_ScrollBar7(3)" or "C_FlagBar2", as the layout data names the control.
    QString ControlName() const;
};

struct TableLayout {
    const char* name;        // "MusicParams"
    int rows;
    int columns;
    unsigned char group;     // the parameter group of the table's frames
    std::span<const ColumnBinding> bindings;  // one per column
};

const TableLayout& Layout(PresetTable table);
inline std::span<const ColumnBinding> Bindings(PresetTable table) { return Layout(table).bindings; }
