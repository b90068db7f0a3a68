// Switching the top fader row between its two pages and the effect panel
// between its two rows. Nothing here is sent to the processor.
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_Option/C_Option.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/MainFrm.h"
#include "platform/Program.h"
#include "platform/Twips.h"

#include <QLabel>

// Every fader of the music row, both output flags and their labels are hidden first, so only the
// chosen page is left on show. Page 0 shows faders 0–7, and page 1 shows faders 8–15 with the two
// flags. Any other Page leaves the whole row hidden and the caption strips as they were.
void MainFrm::ShowOutputPage(int Page)
{
    for (C_ScrollBar* fader : C_ScrollBar7)
        fader->setVisible(false);
    C_FlagBar2->setVisible(false);
    C_FlagBar3->setVisible(false);
    Label3->setVisible(false);
    Label6->setVisible(false);

    // Both pages share one top, so only the left position changes between them.
    const int top = Layout("RowFaderTop");
    if (Page == 0) {
        for (int i = 0; i <= 7; ++i) {
            Twips::Move(C_ScrollBar7[i], Layout("MusicPage0Step") * i, top);
            C_ScrollBar7[i]->setVisible(true);
        }
        Picture[0]->setVisible(true);
        Picture[1]->setVisible(false);
    } else if (Page == 1) {
        for (int i = 8; i <= 15; ++i) {
            // Page 1 starts from its own left offset, e.g. fader 10 stands at MusicPage1Left + 2 ×
            // MusicPage1Step.
            Twips::Move(C_ScrollBar7[i], Layout("MusicPage1Left") + Layout("MusicPage1Step") * (i - 8), top);
            C_ScrollBar7[i]->setVisible(true);
        }
        // The flags stand under their labels at the left of the frame.
        C_FlagBar2->setVisible(true);
        // These are fixed twips, not layout values: each label stands 200 above its flag, Label3
        // at 250 over C_FlagBar2 at 450 and Label6 at 950 over C_FlagBar3 at 1150.
        Twips::SetTop(C_FlagBar2, 450);
        Twips::SetTop(C_FlagBar3, 1150);
        Twips::SetTop(Label3, 250);
        Twips::SetTop(Label6, 950);
        Label3->setVisible(true);
        C_FlagBar3->setVisible(true);
        Twips::SetLeft(C_FlagBar2, 300);
        Twips::SetLeft(C_FlagBar3, 300);
        Twips::SetLeft(Label3, 200);
        Twips::SetLeft(Label6, 200);
        Label6->setVisible(true);
        Picture[0]->setVisible(false);
        Picture[1]->setVisible(true);
    }
}

// EffType is a program selector: below 20 it shows the eight faders of C_ScrollBar3, and 20 or
// above the ten of C_ScrollBar2. This is the same split ShowModeValues uses to pick KtvParams or
// EffParams.
void MainFrm::ShowEffectPage(int EffType)
{
    for (C_ScrollBar* fader : C_ScrollBar3)
        fader->setVisible(false);
    for (C_ScrollBar* fader : C_ScrollBar2)
        fader->setVisible(false);

    const int top = Layout("RowFaderTop");
    if (EffType < 20) {
        for (int i = 0; i <= 7; ++i) {
            Twips::Move(C_ScrollBar3[i], Layout("EchoRowStep") * i, top);
            C_ScrollBar3[i]->setVisible(true);
        }
        Picture[3]->setVisible(true);
        Picture[4]->setVisible(false);
    } else {
        for (int i = 0; i <= 9; ++i) {
            Twips::Move(C_ScrollBar2[i], Layout("ReverbRowStep") * i, top);
            C_ScrollBar2[i]->setVisible(true);
        }
        Picture[3]->setVisible(false);
        Picture[4]->setVisible(true);
    }
    // Draw the new row before a caller goes on to a slow transfer.
    Program::DoEvents();
}

// Both page options are set by hand to keep them exclusive; an Index other than 0 or 1 clears both
// and leaves the row hidden.
void MainFrm::C_Option1_Click(int Index)
{
    C_Option1[0]->setValue(Index == 0);
    C_Option1[1]->setValue(Index == 1);
    ShowOutputPage(Index);
}
