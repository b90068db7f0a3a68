// Bulk transfers: every setting read from the processor or written to it in
// one run, the push of the current rows after a connection, and the four
// transfer buttons. Frames go out one at a time, each waiting for its reply;
// the first exchange that fails ends the run, keeping what was stored so far.
#include "controls/C_Button/C_Button.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "link/Protocol.h"
#include "mainwindow/TextBox.h"
#include "mainwindow/TransferExchanges.h"
#include "params/ConfigFile.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeError.h"

#include <QScrollBar>

#include <algorithm>

namespace {

const QString NotConnectedMessage = QStringLiteral("还没有连接到目标机。");
const QString ReadErrorMessage = QStringLiteral("从机器读数据时出错！");

constexpr int ReadAllFrames = 211;
constexpr int WriteAllFrames = 212;
constexpr int PushFramesEcho = 42;
constexpr int PushFramesEchoReverb = 44;

enum TransferButton { Read = 0, Upload = 1, Recall = 2, Save = 3 };

namespace Op = Protocol::Operation;
namespace Group = Protocol::Group;
using namespace Transfers;

// A program number the spin bar cannot hold is refused as the property
// would refuse it, rather than shown as another program.
void SetProgramNumber(QScrollBar* spin, int value)
{
    if (value < spin->minimum() || value > spin->maximum())
        throw RuntimeError(RuntimeError::InvalidProcedureCall,
                           "program number " + std::to_string(value) + " is out of range");
    spin->setValue(value);
}

// A volume read back goes through its box as typed digits would. The box
// holds two characters, so a reply above the spin bar's range is clamped
// first rather than cut to its first two digits.
void ApplyVolume(MainFrm& w, int index, unsigned char value)
{
    w.Text1[index]->setText(QString::number(std::min<int>(value, w.VScroll1[index]->maximum())));
    w.ValidateTextPair(index);
}

bool ReadChannels(MainFrm& w)
{
    for (int i = 0; i < 3; ++i) {
        const auto initial = ReadSetting(w, Group::ChannelInitialVolume, 0, CByte(i));
        if (!initial)
            return false;
        ApplyVolume(w, 3 * i, *initial);

        const auto maximum = ReadSetting(w, Group::ChannelMaximum, 0, CByte(i));
        if (!maximum)
            return false;
        ApplyVolume(w, 3 * i + 1, *maximum);
        // The initial volume was held under the maximum the panel had before;
        // against the processor's own maximum it may stand higher.
        ApplyVolume(w, 3 * i, *initial);

        const auto program = ReadSetting(w, Group::ChannelProgram, 0, CByte(i));
        if (!program)
            return false;
        SetProgramNumber(w.VScroll1[3 * i + 2], *program);
        w.VScroll1_Change(3 * i + 2);
    }
    return true;
}

void ReadEverything(MainFrm& w)
{
    for (PresetTable table : AllPresetTables)
        if (!ReadTable(w, table))
            return;
    w.ShowModeValues();
    if (!ReadSwitches(w))
        return;
    ReadChannels(w);
}

void WriteEverything(MainFrm& w)
{
    for (PresetTable table : AllPresetTables)
        if (!WriteTable(w, table))
            return;

    // The applied values of the spin bars; a box edited but not applied is not sent.
    constexpr int channelGroups[] = {Group::ChannelInitialVolume, Group::ChannelMaximum, Group::ChannelProgram};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            if (!WriteSetting(w, Op::BulkWrite, channelGroups[k], 0, CByte(i), CByte(w.VScroll1[3 * i + k]->value())))
                return;

    if (!WriteSetting(w, Op::BulkWrite, Group::Mute, 0, 0, w.C_OptionEx3[0]->Value() ? 1 : 0, true))
        return;
    if (!WriteSetting(w, Op::BulkWrite, Group::Lock, 0, 0, w.C_OptionEx3[1]->Value() ? 1 : 0))
        return;
    if (!WriteSetting(w, Op::BulkWrite, Group::Exciter, 0, 0, w.C_FlagBar1->Value() ? 1 : 0))
        return;
    unsigned char input = 0;
    while (input < w.C_OptionEx2.size() && !w.C_OptionEx2[input]->Value())
        ++input;
    if (!WriteSetting(w, Op::BulkWrite, Group::InputSelection, 0, 0, input))
        return;
    // Only a fully acknowledged write is closed; the end frame's own reply changes nothing.
    WriteSetting(w, Op::EndOfBulkWrite, 0, 0, 0, 0);
}

void PushCurrentModes(MainFrm& w)
{
    const PresetTables& p = w.Presets;
    if (!PushRow(w, PresetTable::Music, p.MusicMode, p.MusicMode))
        return;
    if (!PushRow(w, PresetTable::Mic, p.MicMode, p.MicMode))
        return;
    const bool echo = PresetTables::IsKtv(p.EffectSel);
    if (!PushRow(w, echo ? PresetTable::Ktv : PresetTable::Eff, echo ? p.EffectSel : p.EffectSel - EffRowCode,
                 p.EffectSel))
        return;

    for (int i = 0; i < 3; ++i) {
        const auto volume = ReadSetting(w, Group::ChannelVolume, 0, CByte(i));
        if (!volume)
            return;
        C_ScrollBar* fader = w.C_ScrollBar4[i];
        fader->setValue(*volume);  // held at the fader's own maximum first
        // Then under the channel's maximum: the number in its box, or the
        // applied one when the box holds none.
        const int limit = w.AppliedNumber(3 * i + 1);
        if (limit < fader->Value())
            fader->setValue(limit);
    }
    ReadSwitches(w);
}

}  // namespace

QString MainFrm::ColumnTag(PresetTable table, int column) const
{
    switch (table) {
    case PresetTable::Music:
        if (column == 16)
            return C_FlagBar2->Tag();
        if (column == 17)
            return C_FlagBar3->Tag();
        return C_ScrollBar7.at(column)->Tag();
    case PresetTable::Mic: return C_ScrollBar1.at(column)->Tag();
    case PresetTable::Ktv: return C_ScrollBar3.at(column)->Tag();
    case PresetTable::Eff: return C_ScrollBar2.at(column)->Tag();
    }
    return {};
}

void MainFrm::ReadAllFromDevice()
{
    if (!Connected()) {
        MsgBox(NotConnectedMessage, MsgBoxStyle::Exclamation, QString(), this);
        return;
    }
    if (!RunTransfer(*this, ReadAllFrames, [this] { ReadEverything(*this); }))
        MsgBox(ReadErrorMessage, MsgBoxStyle::Critical, QString(), this);
}

void MainFrm::WriteAllToDevice()
{
    if (!Connected()) {
        MsgBox(NotConnectedMessage, MsgBoxStyle::Exclamation, QString(), this);
        return;
    }
    RunTransfer(*this, WriteAllFrames, [this] { WriteEverything(*this); });
}

// Runs right after a connection; the connection search has checked the link.
void MainFrm::SendCurrentModes()
{
    // Behind another transfer's failure message, that transfer keeps its total.
    RunTransfer(*this, PresetTables::IsKtv(Presets.EffectSel) ? PushFramesEcho : PushFramesEchoReverb,
                [this] { PushCurrentModes(*this); });
}

void MainFrm::C_Button1_Click(int Index)
{
    switch (Index) {
    case Read:
        Link.FramesTotal = ReadAllFrames;
        ReadAllFromDevice();
        break;
    case Upload:
        Link.FramesTotal = WriteAllFrames;
        WriteAllToDevice();
        break;
    case Recall:
        LoadConfigFile(*this);
        break;
    case Save:
        SaveConfigFile(*this);
        break;
    default:
        break;
    }
}

void MainFrm::ConnectTransfers()
{
    for (int i = 0; i < int(C_Button1.size()); ++i)
        connect(C_Button1[i], &C_Button::Click, this, [this, i] { C_Button1_Click(i); });
}
