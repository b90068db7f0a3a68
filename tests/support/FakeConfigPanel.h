#pragma once

#include "params/ConfigFile.h"
#include "params/ConfigPanel.h"
#include "platform/RuntimeError.h"

#include <QStringList>
#include <QWidget>

#include <array>

// The main window as the settings file sees it, with the channel boxes' pair
// rule, and spin bars that refuse values above their maximum.
class FakePanel : public ConfigPanel {
public:
    FakePanel()
    {
        // Each text box starts as its spin value written out, so text and spin agree on a fresh
        // panel.
        for (int i = 0; i < 9; ++i)
            text[i] = QString::number(spin[i]);
    }

    QWidget* Window() override { return &window; }
    PresetTables& Tables() override { return tables; }
    void ShowModeValues() override { ++shown; }
    bool InputOption(int item) const override { return input.at(item); }
    void SetInputOption(int item, bool on) override { input.at(item) = on; }
    bool Exciter() const override { return exciter; }
    void SetExciter(bool on) override { exciter = on; }
    bool MuteLock(int item) const override { return muteLock.at(item); }
    void SetMuteLock(int item, bool on) override { muteLock.at(item) = on; }
    int ChannelSetting(int index) const override { return spin.at(index); }
    // Indexes 2 and 5 allow values up to 5, index 8 allows up to 7, and every other index allows
    // up to 80.
    int ChannelSettingMax(int index) const override { return index == 2 || index == 5 ? 5 : index == 8 ? 7 : 80; }
    void SetChannelSetting(int index, int value) override
    {
        if (value < 0 || value > ChannelSettingMax(index))
            throw RuntimeError(RuntimeError::InvalidProcedureCall, "spin bar value out of range");
        spin.at(index) = value;
    }
    void SetChannelText(int index, const QString& t) override { text.at(index) = t; }
    void ValidateTextPair(int index) override
    {
        // Boxes come in groups of three, and `first` is the group's first index; for example,
        // index 4 gives 3. A first box above its second drops to the second's value, and a second
        // box below its first rises to it. The third box is never clamped. The result then passes
        // through SetChannelSetting, which throws if it is out of range.
        const int first = index - index % 3;
        if (index % 3 == 0 && text[index].toInt() > text[first + 1].toInt())
            text[index] = text[first + 1];
        if (index % 3 == 1 && text[index].toInt() < text[first].toInt())
            text[index] = text[first];
        SetChannelSetting(index, text[index].toInt());
    }
    void VScroll1_Change(int index) override { text.at(index) = QStringLiteral("prog%1").arg(spin.at(index)); }

    // Everything the file holds, in the file's key order, as "key=value".
    QStringList State() const
    {
        QStringList out;
        for (PresetTable t : AllPresetTables)
            for (int r = 0; r < Layout(t).rows; ++r)
                for (int c = 0; c < Layout(t).columns; ++c)
                    out << CellKey(t, r, c) + "=" + QString::number(tables.Table(t)(r, c).Value);
        out << QStringLiteral("INPUTSELECT=%1").arg(InputSelect()) << QStringLiteral("EX=%1").arg(exciter)
            << QStringLiteral("MUTE=%1").arg(muteLock[0]) << QStringLiteral("LOCK=%1").arg(muteLock[1]);
        for (int i = 0; i < 9; ++i)
            out << QStringLiteral("VOL%1.%2=%3").arg(i / 3).arg(i % 3).arg(spin[i]);
        return out;
    }

    // Whether `other` holds the same State(), without spelling it out: quick
    // enough for a fuzz target to ask every run.
    bool SameState(const FakePanel& other) const
    {
        for (PresetTable t : AllPresetTables)
            for (int r = 0; r < Layout(t).rows; ++r)
                for (int c = 0; c < Layout(t).columns; ++c)
                    if (tables.Table(t)(r, c).Value != other.tables.Table(t)(r, c).Value)
                        return false;
        // The input options are compared through InputSelect, as State writes them. Two panels
        // whose first enabled option is the same therefore match even if later options differ.
        return InputSelect() == other.InputSelect() && exciter == other.exciter && muteLock == other.muteLock &&
               spin == other.spin;
    }

    // The input option the file names: the first one on, or 3 for none.
    int InputSelect() const
    {
        for (int i = 0; i < 3; ++i)
            if (input[i])
                return i;
        // When no option is on, the result is 3.
        return 3;
    }

    QWidget window;
    PresetTables tables;
    // Option 1 is on by default, so a fresh panel's InputSelect is 1.
    std::array<bool, 3> input{false, true, false};
    bool exciter = false;
    std::array<bool, 2> muteLock{false, false};
    std::array<int, 9> spin{20, 80, 0, 30, 80, 0, 36, 80, 0};
    std::array<QString, 9> text;
    int shown = 0;
};

// A panel whose every value differs from a fresh one.
inline void FillDistinct(FakePanel& p)
{
    // The cells take 37, 74, 111 and so on, modulo 256, so neighbouring cells always differ.
    int n = 1;
    for (PresetTable t : AllPresetTables)
        for (int r = 0; r < Layout(t).rows; ++r)
            for (int c = 0; c < Layout(t).columns; ++c)
                p.tables.Table(t)(r, c).Value = static_cast<unsigned char>(n++ * 37 % 256);
    // This cell is set after the loop, which replaces the value the loop gave it.
    p.tables.EffParams(1, 9).Value = 255;
    p.input = {false, false, true};
    p.exciter = true;
    p.muteLock = {true, false};
    // Each value is within its bar's maximum (5 at indexes 2 and 5, 7 at index 8), so
    // SetChannelSetting accepts every one.
    p.spin = {10, 70, 3, 0, 80, 5, 79, 80, 7};
    p.tables.MusicMode = 3;
    p.tables.MicMode = 2;
    p.tables.EffectSel = 21;
}
