// What the settings file reads from the window and puts back into it.
// Setting a control's Value raises none of its events, so nothing is sent.
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "mainwindow/MainFrm.h"
#include "mainwindow/TextBox.h"

#include <QScrollBar>

bool MainFrm::InputOption(int item) const { return C_OptionEx2.at(item)->Value(); }
void MainFrm::SetInputOption(int item, bool on) { C_OptionEx2.at(item)->setValue(on); }

bool MainFrm::Exciter() const { return C_FlagBar1->Value(); }
void MainFrm::SetExciter(bool on) { C_FlagBar1->setValue(on); }

bool MainFrm::MuteLock(int item) const { return C_OptionEx3.at(item)->Value(); }
void MainFrm::SetMuteLock(int item, bool on) { C_OptionEx3.at(item)->setValue(on); }

int MainFrm::ChannelSetting(int index) const { return VScroll1.at(index)->value(); }
int MainFrm::ChannelSettingMax(int index) const { return VScroll1.at(index)->maximum(); }
void MainFrm::SetChannelSetting(int index, int value) { VScroll1.at(index)->setValue(value); }
// The file's text is applied right after it is set; it is no unfinished edit
// of the operator's, so the box does not turn red for it.
void MainFrm::SetChannelText(int index, const QString& text)
{
    Text1.at(index)->setText(text);
    Text1.at(index)->setForeColor(0);
}
