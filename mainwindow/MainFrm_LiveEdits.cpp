// Live parameter edits: a fader, an output switch or a preset list changes
// the tables and, while the link is up, goes to the processor at once.
#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/ControlArray.h"
#include "mainwindow/DisabledScope.h"
#include "mainwindow/LiveWrite.h"
#include "mainwindow/MainFrm.h"

#include <optional>

namespace {

constexpr int EffInCColumn = 16;
constexpr int SubInvertColumn = 17;
constexpr int FirstEffProgram = 20;

// The row of `table` that a selector names: the echo-plus-reverb programs 20
// and 21 are rows 0 and 1 of EffParams, every other table is indexed by its
// selector. None when the selector names no row of the table.
std::optional<int> RowNamedBy(PresetTable table, unsigned char selector, const ParamTable& cells)
{
    const int row = table == PresetTable::Eff ? selector - FirstEffProgram : selector;
    if (row < 0 || row >= cells.Rows())
        return std::nullopt;
    return row;
}

// A control's Tag as the parameter byte. The window checked every Tag when
// it loaded, so this always holds a number.
unsigned char ParameterByte(const SkinnedControl* control)
{
    return PresetTables::ParamNoFromTag(control->Tag()).value_or(0);
}

// The four preset rows differ only in their table and selector. The fader
// stays deaf while its own frame waits, so a drag keeps at most one frame in
// flight and shows what was sent.
void EditPresetFader(MainFrm& frm, PresetTable table, C_ScrollBar* fader, int column, unsigned char selector)
{
    DisabledScope<C_ScrollBar> held(fader, frm.Link);
    ParamTable& cells = frm.Presets.Table(table);
    const auto value = static_cast<unsigned char>(fader->Value());
    const std::optional<int> row = RowNamedBy(table, selector, cells);
    if (fader->ValueGlobal()) {
        for (int r = 0; r < cells.Rows(); ++r)
            cells(r, column).Value = value;
    } else if (row) {
        cells(*row, column).Value = value;
    }
    // A selector naming no row of this table means the row is not the one
    // on show; its value must not land in the program that is.
    if (row && frm.Connected())
        LiveWrite(frm, Layout(table).group, selector, ParameterByte(fader), value);
}

void EditOutputSwitch(MainFrm& frm, const C_FlagBar* flag, int column)
{
    const unsigned char value = flag->Value() ? 1 : 0;
    const unsigned char row = frm.Presets.MusicMode;
    frm.Presets.MusicParams(row, column).Value = value;
    if (frm.Connected())
        LiveWrite(frm, Layout(PresetTable::Music).group, row, ParameterByte(flag), value);
}

// Sends the row a preset list chose, one frame per column, up to the first
// frame the processor does not take.
void SendPresetRow(MainFrm& frm, PresetTable table, unsigned char selector)
{
    const ParamTable& cells = frm.Presets.Table(table);
    const std::optional<int> row = RowNamedBy(table, selector, cells);
    if (!row)
        return;
    for (int column = 0; column < cells.Columns(); ++column) {
        const ParamItem& cell = cells(*row, column);
        if (!LiveWrite(frm, Layout(table).group, selector, cell.ParamNo, cell.Value))
            return;
    }
}

// The music and microphone lists: the chosen item is the row, shown and
// then sent whole. The window takes no input until the row is out.
void ChoosePresetRow(MainFrm& frm, PresetTable table, unsigned char& selector, int item)
{
    if (item < 0 || item >= frm.Presets.Table(table).Rows())
        return;
    WindowHeld windowHeld(frm.Hold, frm.Link);
    selector = static_cast<unsigned char>(item);
    frm.ShowModeValues();
    if (frm.Connected())
        SendPresetRow(frm, table, selector);
}

}  // namespace

void MainFrm::ConnectLiveEdits()
{
    ConnectControlArray(this, C_ScrollBar7, &C_ScrollBar::Scroll, &MainFrm::C_ScrollBar7_Scroll);
    ConnectControlArray(this, C_ScrollBar1, &C_ScrollBar::Scroll, &MainFrm::C_ScrollBar1_Scroll);
    ConnectControlArray(this, C_ScrollBar3, &C_ScrollBar::Scroll, &MainFrm::C_ScrollBar3_Scroll);
    ConnectControlArray(this, C_ScrollBar2, &C_ScrollBar::Scroll, &MainFrm::C_ScrollBar2_Scroll);
    ConnectControlArray(this, C_ScrollBar4, &C_ScrollBar::Scroll, &MainFrm::C_ScrollBar4_Scroll);
    connect(C_FlagBar2, &C_FlagBar::Click, this, &MainFrm::C_FlagBar2_Click);
    connect(C_FlagBar3, &C_FlagBar::Click, this, &MainFrm::C_FlagBar3_Click);
    connect(C_ComboBox1, &C_ComboBox::Click, this, &MainFrm::C_ComboBox1_Click);
    connect(C_ComboBox2, &C_ComboBox::Click, this, &MainFrm::C_ComboBox2_Click);
    connect(C_ComboBox3, &C_ComboBox::Click, this, &MainFrm::C_ComboBox3_Click);
}

void MainFrm::C_ScrollBar7_Scroll(int Index)
{
    EditPresetFader(*this, PresetTable::Music, C_ScrollBar7[Index], Index, Presets.MusicMode);
}

void MainFrm::C_ScrollBar1_Scroll(int Index)
{
    EditPresetFader(*this, PresetTable::Mic, C_ScrollBar1[Index], Index, Presets.MicMode);
}

void MainFrm::C_ScrollBar3_Scroll(int Index)
{
    EditPresetFader(*this, PresetTable::Ktv, C_ScrollBar3[Index], Index, Presets.EffectSel);
}

void MainFrm::C_ScrollBar2_Scroll(int Index)
{
    EditPresetFader(*this, PresetTable::Eff, C_ScrollBar2[Index], Index, Presets.EffectSel);
}

void MainFrm::C_FlagBar2_Click()
{
    EditOutputSwitch(*this, C_FlagBar2, EffInCColumn);
}

void MainFrm::C_FlagBar3_Click()
{
    EditOutputSwitch(*this, C_FlagBar3, SubInvertColumn);
}

void MainFrm::C_ScrollBar4_Scroll(int Index)
{
    C_ScrollBar* fader = C_ScrollBar4[Index];
    // An emptied maximum box still bounds the volume: its spin bar holds the
    // maximum last applied.
    const int maximum = AppliedNumber(3 * Index + 1);
    if (fader->Value() > maximum)
        fader->setValue(maximum);
    if (!Connected())
        return;
    DisabledScope<C_ScrollBar> held(fader, Link);
    LiveWrite(*this, Protocol::Group::ChannelVolume, 0, static_cast<unsigned char>(Index),
              static_cast<unsigned char>(fader->Value()));
}

void MainFrm::C_ComboBox1_Click(int& E_Index)
{
    ChoosePresetRow(*this, PresetTable::Music, Presets.MusicMode, E_Index);
}

void MainFrm::C_ComboBox2_Click(int& E_Index)
{
    ChoosePresetRow(*this, PresetTable::Mic, Presets.MicMode, E_Index);
}

void MainFrm::C_ComboBox3_Click(int& E_Index)
{
    if (E_Index < 0 || E_Index > 3)
        return;
    WindowHeld windowHeld(Hold, Link);
    Presets.EffectSel = PresetTables::EffectSelForItem(E_Index);
    ShowEffectPage(Presets.EffectSel);
    ShowModeValues();
    if (Connected())
        SendPresetRow(*this, PresetTables::IsKtv(Presets.EffectSel) ? PresetTable::Ktv : PresetTable::Eff,
                      Presets.EffectSel);
}
