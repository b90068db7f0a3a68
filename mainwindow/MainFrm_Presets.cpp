// Putting the selected preset rows on the controls, and the factory values
// into the tables. Setting a control's Value raises none of its events, so
// nothing here reaches the processor.
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/MainFrm.h"
#include "mainwindow/TextBox.h"

#include <QScrollBar>

// Music row columns 0–15 go to the faders and columns 16 and 17 to the two output flags, and the
// mic row fills nine faders. EffectSel below 20 names a KtvParams row directly; otherwise
// EffParams row EffectSel − 20 is shown, so program 21 shows row 1.
void MainFrm::ShowModeValues()
{
    const int music = Presets.MusicMode;
    for (int i = 0; i <= 17; ++i) {
        const int value = Presets.MusicParams(music, i).Value;
        if (i == 16)
            C_FlagBar2->setValue(value != 0);
        else if (i == 17)
            C_FlagBar3->setValue(value != 0);
        else
            C_ScrollBar7[i]->setValue(value);
    }
    for (int i = 0; i <= 8; ++i)
        C_ScrollBar1[i]->setValue(Presets.MicParams(Presets.MicMode, i).Value);
    if (Presets.EffectSel < 20) {
        for (int i = 0; i <= 7; ++i)
            C_ScrollBar3[i]->setValue(Presets.KtvParams(Presets.EffectSel, i).Value);
    } else {
        for (int i = 0; i <= 9; ++i)
            C_ScrollBar2[i]->setValue(Presets.EffParams(Presets.EffectSel - 20, i).Value);
    }
}

void MainFrm::ResetToDefaults()
{
    Presets.LoadFactoryValues();
    ShowModeValues();
    // The tables are filled before anything is shown, and the effect page is switched so that the
    // visible row matches the factory EffectSel.
    ShowEffectPage(Presets.EffectSel);

    C_OptionEx2[0]->setValue(false);
    C_OptionEx2[1]->setValue(true);
    C_OptionEx2[2]->setValue(false);
    C_FlagBar1->setValue(false);
    C_OptionEx3[0]->setValue(false);
    C_OptionEx3[1]->setValue(false);

    const char* initialVolumes[] = {"20", "30", "36"};
    // Boxes 0, 3 and 6 hold the initial volumes, 1, 4 and 7 the maximums, and spin bars 2, 5 and 8
    // the programs; each is validated or its change handler run right after it is set.
    for (int j = 0; j < 3; ++j) {
        Text1[3 * j]->setText(QString::fromLatin1(initialVolumes[j]));
        ValidateTextPair(3 * j);
    }
    for (int j = 0; j < 3; ++j) {
        Text1[3 * j + 1]->setText(QStringLiteral("80"));
        ValidateTextPair(3 * j + 1);
        VScroll1[3 * j + 2]->setValue(0);
        VScroll1_Change(3 * j + 2);
    }
    // The live volume faders start at the initial volumes just set, e.g. channel 1 at 30.
    for (int j = 0; j < 3; ++j)
        C_ScrollBar4[j]->setValue(Text1[3 * j]->text().toInt());
}
