#pragma once

#include "params/PresetTables.h"

class QWidget;

// What the settings file reads from and puts back into the main window. The
// main window implements it; setting a value here must raise no control
// event and send nothing to the processor.
class ConfigPanel {
public:
    virtual ~ConfigPanel() = default;

    // The window that owns the file dialogs and message boxes.
    virtual QWidget* Window() = 0;

    virtual PresetTables& Tables() = 0;
    // Puts the selected rows of the tables on the faders and switches.
    virtual void ShowModeValues() = 0;

    // The input options C_OptionEx2, items 0 AUTO, 1 BGM, 2 AUX.
    virtual bool InputOption(int item) const = 0;
    virtual void SetInputOption(int item, bool on) = 0;
    // The exciter switch C_FlagBar1.
    virtual bool Exciter() const = 0;
    virtual void SetExciter(bool on) = 0;
    // The switches C_OptionEx3: item 0 mute, item 1 lock.
    virtual bool MuteLock(int item) const = 0;
    virtual void SetMuteLock(int item, bool on) = 0;

    // The channel setting boxes, index 3 × channel + item (item 0 initial
    // volume, 1 maximum, 2 program number): the spin bar VScroll1(index)...
    virtual int ChannelSetting(int index) const = 0;
    virtual int ChannelSettingMax(int index) const = 0;  // its design-time maximum
    virtual void SetChannelSetting(int index, int value) = 0;
    // ...and the text box Text1(index) beside it.
    virtual void SetChannelText(int index, const QString& text) = 0;
    // The channel boxes' own routines; either may throw to refuse a value.
    virtual void ValidateTextPair(int index) = 0;
    virtual void VScroll1_Change(int index) = 0;
};
