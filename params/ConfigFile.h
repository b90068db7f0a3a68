#pragma once

#include "params/ConfigPanel.h"

#include <QString>

// The settings file: every preset cell, the input selection, the exciter,
// mute and lock switches and the nine channel settings, as keys of the
// section "Main" of an INI text file with the extension ".txt".

// The model string a settings file must carry in its key Type.
extern const char* const ConfigModelType;
extern const char* const ConfigSection;

// The key of one preset cell: "Music0.17", "Eff1.9".
QString CellKey(PresetTable table, int row, int column);


// Asks for a name and writes the panel's state under it, adding ".txt" when
// the name lacks it. A file already there is replaced only when the operator
// agrees, and is asked about only when the save can go through. The file is
// replaced in one step; keys and sections the program does not know survive.
// A save that cannot be done beeps, says why, and leaves an existing file as
// it was.
void SaveConfigFile(ConfigPanel& panel);

// Asks for a settings file and puts its state into the panel; sends nothing.
// A file of another model, or no text file at all, is refused before
// anything changes. A bad value ends the load with a message that shows its
// line, keeping what was applied before it. A channel's volume pair in order
// is applied whole; one out of order goes through the boxes' own rules, one
// box after the other.
// The selected presets are not part of the file and stay as they are.
void LoadConfigFile(ConfigPanel& panel);
