#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Where the main window's controls sit in one layout, in pixels, read from the
// layout's data file the window builds itself from, so that the background and
// the caption strips line up with the controls placed over them.
namespace WindowLayout {

// The three panel rows: music, microphone, effect.
enum Channel { Music, Mic, Effect };

struct Layout {
    QString name;            // "Big" or "Small"
    QSize picture;           // the background picture
    QSize client;            // the window's client area
    QRect banner;            // Label5
    QRect status;            // Label4
    QRect progress;          // C_ProgressBar1
    std::array<QRect, 3> presetList;     // C_ComboBox1..3
    std::array<QRect, 2> pageButton;     // C_Option1(0..1)
    std::array<QRect, 3> row;            // Frame1, the microphone faders, Frame2
    std::array<QRect, 3> channelFader;   // C_ScrollBar4(k)
    std::array<QRect, 3> settingBoxes;   // Label2(k), Label1/Text1/VScroll1 items 3k..3k+2
    QRect keySelector;       // C_OptionEx1(0..10)
    QRect inputSelector;     // C_OptionEx2(0..2)
    QRect exciter;           // C_FlagBar1
    QRect muteLockReset;     // C_OptionEx3(0..2)
    std::array<QRect, 4> transferButton;  // C_Button1(0..3)
    std::array<QRect, 5> strip;           // Picture1..5 (the bitmaps' sizes)
};

Layout Big();
Layout Small();

// The caption strips, the same bitmaps in both layouts.
struct Strip {
    QString file;
    QSize size;
    QStringList words;
    // Centre of each word in the strip's own pixels, for each layout.
    std::vector<double> centreBig;
    std::vector<double> centreSmall;
};
std::array<Strip, 5> Strips();

}  // namespace WindowLayout
