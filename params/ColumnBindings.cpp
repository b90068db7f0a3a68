#include "params/ColumnBindings.h"

namespace {

constexpr ColumnBinding::Kind F = ColumnBinding::Fader;
constexpr ColumnBinding::Kind S = ColumnBinding::Switch;

// control, item, kind, title, parameter number, maximum, tip
constexpr ColumnBinding MusicColumns[] = {
    {"C_ScrollBar7", 0, F, "57Hz", 0, 20, 6},
    {"C_ScrollBar7", 1, F, "134Hz", 1, 20, 6},
    {"C_ScrollBar7", 2, F, "400Hz", 2, 20, 6},
    {"C_ScrollBar7", 3, F, "1KHz", 3, 20, 6},
    {"C_ScrollBar7", 4, F, "2.5KHz", 4, 20, 6},
    {"C_ScrollBar7", 5, F, "6.3KHz", 5, 20, 6},
    {"C_ScrollBar7", 6, F, "16KHz", 6, 20, 6},
    {"C_ScrollBar7", 7, F, "OUT LIMIT", 29, 6, 9},
    {"C_ScrollBar7", 8, F, "C MUC VOL", 17, 80, 0},
    {"C_ScrollBar7", 9, F, "C MIC VOL", 18, 80, 0},
    {"C_ScrollBar7", 10, F, "C BASS", 24, 20, 6},
    {"C_ScrollBar7", 11, F, "C MID", 23, 20, 6},
    {"C_ScrollBar7", 12, F, "C TREBLE", 22, 20, 6},
    {"C_ScrollBar7", 13, F, "SUB FREQ", 27, 21, 8},
    {"C_ScrollBar7", 14, F, "SUB MicOn Vol", 25, 80, 0},
    {"C_ScrollBar7", 15, F, "SUB VOL", 26, 80, 0},
    {"C_FlagBar2", -1, S, "EFF In C", 21, 1, -1},
    {"C_FlagBar3", -1, S, "SUB Invert", 28, 1, -1},
};

// The microphone row's seventh band is 10KHz, and its last two columns carry
// parameter numbers 8 and 7: the processor numbers them that way round.
constexpr ColumnBinding MicColumns[] = {
    {"C_ScrollBar1", 0, F, "57Hz", 0, 20, 6},
    {"C_ScrollBar1", 1, F, "134Hz", 1, 20, 6},
    {"C_ScrollBar1", 2, F, "400Hz", 2, 20, 6},
    {"C_ScrollBar1", 3, F, "1KHz", 3, 20, 6},
    {"C_ScrollBar1", 4, F, "2.5KHz", 4, 20, 6},
    {"C_ScrollBar1", 5, F, "6.3KHz", 5, 20, 6},
    {"C_ScrollBar1", 6, F, "10KHz", 6, 20, 6},
    {"C_ScrollBar1", 7, F, "MIC H_Curve", 8, 3, 5},
    {"C_ScrollBar1", 8, F, "MIC LowCut", 7, 13, 8},
};

// The echo programs and the echo-plus-reverb programs share the parameter
// numbers of their first three columns; the row byte tells them apart.
constexpr ColumnBinding KtvColumns[] = {
    {"C_ScrollBar3", 0, F, "ECHO-A REP", 82, 15, 0},
    {"C_ScrollBar3", 1, F, "ECHO-A DLY", 80, 15, 1},
    {"C_ScrollBar3", 2, F, "Echo-A Vol", 98, 80, 0},
    {"C_ScrollBar3", 3, F, "Echo-B Vol", 99, 80, 0},
    {"C_ScrollBar3", 4, F, "Echo-B H_Cut", 10, 100, 0},
    {"C_ScrollBar3", 5, F, "Echo-B L&R", 85, 127, 0},
    {"C_ScrollBar3", 6, F, "ECHO-B REP", 83, 100, 0},
    {"C_ScrollBar3", 7, F, "ECHO-B DLY", 81, 127, 4},
};

// Columns 4 and 5 both bear the title "REV 1 Time", as the panel has always shown them.
constexpr ColumnBinding EffColumns[] = {
    {"C_ScrollBar2", 0, F, "ECHO-A REP", 82, 15, 0},
    {"C_ScrollBar2", 1, F, "ECHO-A DLY", 80, 15, 1},
    {"C_ScrollBar2", 2, F, "ECHO VOL", 98, 80, 0},
    {"C_ScrollBar2", 3, F, "REV VOL", 199, 80, 0},
    {"C_ScrollBar2", 4, F, "REV 1 Time", 130, 60, 2},
    {"C_ScrollBar2", 5, F, "REV 1 Time", 131, 60, 2},
    {"C_ScrollBar2", 6, F, "REV 3 Time", 132, 60, 2},
    {"C_ScrollBar2", 7, F, "REV DLY", 181, 40, 3},
    {"C_ScrollBar2", 8, F, "REV H_CUT1", 110, 100, 0},
    {"C_ScrollBar2", 9, F, "REV H_CUT 2", 111, 100, 0},
};

const TableLayout Layouts[] = {
    {"MusicParams", 6, static_cast<int>(std::size(MusicColumns)), 0, MusicColumns},
    {"MicParams", 6, static_cast<int>(std::size(MicColumns)), 1, MicColumns},
    {"KtvParams", 2, static_cast<int>(std::size(KtvColumns)), 2, KtvColumns},
    {"EffParams", 2, static_cast<int>(std::size(EffColumns)), 2, EffColumns},
};

}  // namespace

QString ColumnBinding::ControlName() const
{
    const QString name = QString::fromLatin1(control);
    return item < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(item);
}

const TableLayout& Layout(PresetTable table)
{
    return Layouts[static_cast<int>(table)];
}
