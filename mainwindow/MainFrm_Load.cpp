// What the window does once, when it loads: places the strips and rows,
// fills the parameter numbers, fills the preset lists, applies the factory
// values and starts the connection search. Nothing is sent.
#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/MainFrm.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QFrame>
#include <QLabel>

namespace {

QStringList TagsOf(const MainFrm& frm, PresetTable table)
{
    QStringList tags;
    for (int column = 0; column < Layout(table).columns; ++column)
        tags << frm.ColumnTag(table, column);
    return tags;
}

}  // namespace

void MainFrm::Form_Load()
{
    // The caption strips; the microphone strip is always shown.
    for (int i : {0, 1, 3, 4})
        Picture[i]->setVisible(false);
    Picture[2]->setVisible(true);
    for (int i = 0; i < 5; ++i)
        Twips::SetLeft(Picture[i], Layout(QStringLiteral("Picture%1Left").arg(i + 1)));
    for (int i = 0; i < 5; ++i)
        Twips::SetTop(Picture[i], Layout(QStringLiteral("Picture%1Top").arg(i + 1)));

    // Parameter numbers from the bound controls' Tags.
    for (PresetTable table : AllPresetTables)
        Presets.FillParamNumbers(table, TagsOf(*this, table));

    // The microphone row stands directly on the window, not in a frame.
    for (int i = 0; i <= 8; ++i) {
        Twips::SetTop(C_ScrollBar1[i], Layout("MicRowTop"));
        Twips::SetLeft(C_ScrollBar1[i], Layout("MicRowLeft") + Layout("MicRowStep") * i);
    }

    // The strips stand in for the row faders' own titles.
    for (auto* fader : C_ScrollBar7)
        fader->setTitleVisible(false);
    for (auto* fader : C_ScrollBar1)
        fader->setTitleVisible(false);
    for (auto* fader : C_ScrollBar3)
        fader->setTitleVisible(false);
    for (auto* fader : C_ScrollBar2)
        fader->setTitleVisible(false);

    // The frames and the rows shown in them; the effect frame matches the music frame's size.
    Twips::Place(Frame1, Layout("Frame1Left"), Layout("Frame1Top"), Layout("Frame1Width"), Layout("Frame1Height"));
    ShowOutputPage(0);
    Twips::Place(Frame2, Layout("Frame2Left"), Layout("Frame2Top"), Twips::Width(Frame1), Twips::Height(Frame1));
    ShowEffectPage(0);

    // The preset lists; selecting the first items raises no Click, so nothing is sent.
    for (int n = 1; n <= 6; ++n) {
        C_ComboBox1->setAddItem(QStringLiteral("MUSIC%1").arg(n));
        C_ComboBox2->setAddItem(QStringLiteral("MIC%1").arg(n));
    }
    for (const char* program : {"KTV1", "KTV2", "EFF1", "EFF2"})
        C_ComboBox3->setAddItem(QString::fromLatin1(program));
    C_ComboBox1->setTopIndex(0);
    C_ComboBox2->setTopIndex(0);
    C_ComboBox3->setTopIndex(0);

        ResetToDefaults();

    // The hint the log window shows until the first entry.
    Link.Log.CommLogText = QStringLiteral("双击清空显示 , 可拉长或宽");
    // The connection search starts with its first tick 100 ms from now.
    CommConnect.setEnabled(true);
}
