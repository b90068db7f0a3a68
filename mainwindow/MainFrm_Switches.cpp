// The bottom bar: key selector, input selection, exciter, mute, lock and
// reset, and the four transfer buttons.
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "mainwindow/ControlArray.h"
#include "mainwindow/DisabledScope.h"
#include "mainwindow/LiveWrite.h"
#include "mainwindow/MainFrm.h"
#include "platform/MessageBox.h"

namespace {

enum PanelButton { Mute = 0, Lock = 1, Reset = 2 };

const QString NotAvailableMessage = QStringLiteral("不可用！");
const QString ResetDoneMessage = QStringLiteral("已复位所有设置值！");

// Selects one item of a radio group, raising nothing.
template <std::size_t N>
void SelectOnly(const std::array<C_OptionEx*, N>& group, int item)
{
    for (C_OptionEx* option : group)
        option->setValue(false);
    group[item]->setValue(true);
}

}  // namespace

void MainFrm::ConnectSwitches()
{
    ConnectControlArray(this, C_OptionEx1, &C_OptionEx::Click, &MainFrm::C_OptionEx1_Click);
    ConnectControlArray(this, C_OptionEx2, &C_OptionEx::Click, &MainFrm::C_OptionEx2_Click);
    ConnectControlArray(this, C_OptionEx3, &C_OptionEx::Click, &MainFrm::C_OptionEx3_Click);
    connect(C_FlagBar1, &C_FlagBar::Click, this, &MainFrm::C_FlagBar1_Click);
    connect(&Timer1, &FormTimer::Timer, this, &MainFrm::Timer1_Timer);
}

void MainFrm::C_OptionEx3_Click(int Index)
{
    if (Index < Mute || Index > Reset)
        return;
    // Mute and lock are states of the processor: without it they would only lie.
    if (Index != Reset && !Connected()) {
        MsgBox(NotAvailableMessage, MsgBoxStyle::Exclamation, QString(), this);
        return;
    }
    C_OptionEx* button = C_OptionEx3[Index];
    button->setValue(!button->Value());
    if (Index == Reset) {
        ResetToDefaults();
        MsgBox(ResetDoneMessage, MsgBoxStyle::Exclamation, QString(), this);
        button->setValue(false);
    }
    if (!Connected())
        return;
    WindowHeld windowHeld(Hold, Link);
    // The lock reaches the processor only with a write-all; a reset changes the panel alone.
    if (Index == Mute)
        LiveWrite(*this, Protocol::Group::Mute, 0, 0, button->Value() ? 1 : 0, true);
}

void MainFrm::C_OptionEx2_Click(int Index)
{
    if (Index < 0 || Index >= int(C_OptionEx2.size()))
        return;
    SelectOnly(C_OptionEx2, Index);
    if (Connected())
        LiveWrite(*this, Protocol::Group::InputSelection, 0, 0, static_cast<unsigned char>(Index));
}

void MainFrm::C_OptionEx1_Click(int Index)
{
    if (Index < 0 || Index >= int(C_OptionEx1.size()))
        return;
    SelectOnly(C_OptionEx1, Index);
    // Without a processor to take it, the key is only shown for a moment.
    if (!Connected()) {
        Timer1.setEnabled(true);
        return;
    }
    // The processor answers a key change with one byte: the acknowledge
    // takes the key, any other byte refuses it.
    if (!SendCommand(Protocol::DataReply, 1, Protocol::Operation::LiveWrite, Protocol::Group::Key, 0, 0,
                     static_cast<unsigned char>(Index)))
        return;  // the link is down; the chosen key stays on show
    if (Link.DataBuf[0] == Protocol::Acknowledge)
        return;
    Timer1.setEnabled(true);
}

void MainFrm::Timer1_Timer()
{
    Timer1.setEnabled(false);
    ShowNeutralKey();
}

void MainFrm::C_FlagBar1_Click()
{
    if (Connected())
        LiveWrite(*this, Protocol::Group::Exciter, 0, 0, C_FlagBar1->Value() ? 1 : 0);
}
