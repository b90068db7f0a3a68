/*
 * These are the single-setting exchanges that bulk transfers are built from. ReadSetting and
 * WriteSetting each send one frame through SendCommand and wait for a one-byte data reply or an
 * acknowledge. ReadTable, WriteTable and PushRow walk a preset table cell by cell, and
 * ReadSwitches reads mute, lock, exciter and input selection. Each stops at the first failed
 * exchange, keeping what was already stored.
 */
#include "mainwindow/TransferExchanges.h"

#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "link/Protocol.h"
#include "mainwindow/LiveWrite.h"
#include "platform/RuntimeError.h"

namespace Transfers {

namespace Op = Protocol::Operation;
namespace Group = Protocol::Group;

namespace {

// Only EffParams rows are offset on the wire, so EffParams row 1 goes out as EffRowCode + 1; the
// other tables send the row index itself.
unsigned char RowByte(PresetTable table, int row)
{
    return CByte(table == PresetTable::Eff ? row + EffRowCode : row);
}

// A Tag holding no parameter number throws, so a read never asks for a parameter byte the column
// does not have.
unsigned char TagByte(const QString& tag)
{
    const std::optional<unsigned char> paramNo = PresetTables::ParamNoFromTag(tag);
    if (!paramNo)
        throw RuntimeError(RuntimeError::TypeMismatch, "the Tag \"" + tag.toStdString() + "\" is no parameter number");
    return *paramNo;
}

}  // namespace

std::optional<unsigned char> ReadSetting(MainFrm& w, int group, unsigned char row, unsigned char parameter)
{
    // On success the one data byte sits in Link.DataBuf[0].
    if (!w.SendCommand(Protocol::DataReply, 1, Op::Read, group, row, parameter, 0, false))
        return std::nullopt;
    return w.Link.DataBuf[0];
}

bool WriteSetting(MainFrm& w, int operation, int group, unsigned char row, unsigned char parameter,
                  unsigned char value, bool pauseIfZero)
{
    // A write expects an acknowledge with no data bytes; pauseIfZero passes straight through to
    // SendCommand.
    return w.SendCommand(Protocol::AcknowledgeReply, 0, operation, group, row, parameter, value, pauseIfZero);
}

bool ReadTable(MainFrm& w, PresetTable table)
{
    ParamTable& cells = w.Presets.Table(table);
    const int group = Layout(table).group;
    for (int row = 0; row < cells.Rows(); ++row) {
        for (int column = 0; column < cells.Columns(); ++column) {
            // Reads ask by the column's Tag, while WriteTable and PushRow send the ParamNo stored
            // in the cell.
            const auto b = ReadSetting(w, group, RowByte(table, row), TagByte(w.ColumnTag(table, column)));
            if (!b)
                return false;
            cells(row, column).Value = *b;  // kept as it comes, even above the column's maximum
        }
    }
    return true;
}

bool WriteTable(MainFrm& w, PresetTable table)
{
    const ParamTable& cells = w.Presets.Table(table);
    const int group = Layout(table).group;
    for (int row = 0; row < cells.Rows(); ++row) {
        for (int column = 0; column < cells.Columns(); ++column) {
            const ParamItem& cell = cells(row, column);
            if (!WriteSetting(w, Op::BulkWrite, group, RowByte(table, row), cell.ParamNo, cell.Value))
                return false;
        }
    }
    return true;
}

// row indexes the table and rowByte is what is sent; for an effect program the transfers pass
// EffectSel − EffRowCode as row and EffectSel as the byte.
bool PushRow(MainFrm& w, PresetTable table, int row, unsigned char rowByte)
{
    const ParamTable& cells = w.Presets.Table(table);
    const int group = Layout(table).group;
    for (int column = 0; column < cells.Columns(); ++column) {
        const ParamItem& cell = cells(row, column);
        if (!LiveWrite(w, group, rowByte, cell.ParamNo, cell.Value))
            return false;
    }
    return true;
}

bool ReadSwitches(MainFrm& w)
{
    const auto mute = ReadSetting(w, Group::Mute, 0, 0);
    if (!mute)
        return false;
    w.C_OptionEx3[0]->setValue(*mute != 0);

    const auto lock = ReadSetting(w, Group::Lock, 0, 0);
    if (!lock)
        return false;
    w.C_OptionEx3[1]->setValue(*lock != 0);

    const auto exciter = ReadSetting(w, Group::Exciter, 0, 0);
    if (!exciter)
        return false;
    w.C_FlagBar1->setValue(*exciter != 0);

    const auto input = ReadSetting(w, Group::InputSelection, 0, 0);
    if (!input)
        return false;
    // All three options are cleared first, so at most one stays set.
    for (C_OptionEx* item : w.C_OptionEx2)
        item->setValue(false);
    if (*input < w.C_OptionEx2.size())
        w.C_OptionEx2[*input]->setValue(true);  // 3 and above: none of the three
    return true;
}

}  // namespace Transfers
