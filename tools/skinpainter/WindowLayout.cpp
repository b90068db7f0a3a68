#include "WindowLayout.h"

namespace WindowLayout {
namespace {

QRect Twips(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// The twips of one layout's form design, as the window places its controls.
struct Design {
    QString name;
    QSize picture;
    int clientWidth, clientHeight;
    QRect banner, status, progress;
    int presetLeft, presetTop[3], presetWidth, presetHeight;
    int pageTop;
    int frameLeft, frameTop[2], frameWidth, frameHeight;
    int micTop, faderHeight;
    int channelLeft, channelTop[3], channelWidth[3], channelHeight;
    int label1Left, text1Left, vscrollLeft, boxTop[9], label2Top[3];
    int keyLeft, keyTop;
    int inputLeft[3], inputTop;
    int exciterLeft, exciterTop;
    int muteLeft[3], muteTop[3];
    int buttonLeft[2], buttonTop[2];
    int stripLeft[5], stripTop[5];
};

const Design& BigDesign()
{
    static const Design d{
        QStringLiteral("Big"), QSize(934, 682), 13980, 10110,
        QRect(11220, 240, 2595, 495), QRect(11160, 9750, 2775, 375), QRect(0, 9720, 11070, 375),
        2580, {880, 3260, 5648}, 1050, 285,
        920,
        300, {1240, 6030}, 10200, 1780,
        3660, FaderHeightBig,
        11040, {1320, 3720, 6120}, {1095, 1095, 1095}, 1665,
        12495, 12930, 13480, {1640, 2160, 2640, 4030, 4560, 5040, 6440, 6960, 7440}, {1320, 3720, 6120},
        2400, 8460,
        {2400, 3105, 3840}, 8955,
        7140, 8940,
        {8520, 9315, 10080}, {8940, 8955, 8955},
        {11220, 12660}, {8580, 8985},
        {810, 1540, 860, 550, 600}, {1280, 1260, 3640, 6080, 6040},
    };
    return d;
}

const Design& SmallDesign()
{
    static const Design d{
        QStringLiteral("Small"), QSize(927, 563), 13905, 8445,
        QRect(11550, 210, 2595, 495), QRect(11160, 8100, 2775, 375), QRect(0, 8100, 11370, 345),
        2220, {750, 2752, 4762}, 1050, 240,
        750,
        380, {1000, 5020}, 10200, 1500,
        3046, FaderHeightSmall,
        10980, {1020, 3000, 5040}, {1065, 1095, 1095}, 1500,
        12345, 12780, 13330, {1335, 1740, 2130, 3345, 3750, 4140, 5325, 5700, 6090}, {1080, 3120, 5100},
        1950, 6990,
        {1980, 2685, 3420}, 7425,
        6570, 7440,
        {7920, 8715, 9480}, {7425, 7425, 7425},
        {11160, 12510}, {7020, 7380},
        {900, 1640, 860, 600, 700}, {1000, 1000, 3030, 5040, 5020},
    };
    return d;
}

// The fixed widths of the row faders, in twips.
constexpr int TopRowWidth[16] = {1095, 1095, 1095, 1095, 1095, 1095, 1245, 1455,
                                 1215, 1215, 1455, 1455, 1455, 1215, 1335, 1215};
constexpr int MicRowWidth[9] = {1095, 1095, 1095, 1095, 1095, 1095, 1095, 1245, 1485};
constexpr int EchoRowWidth[8] = {1335, 1335, 1335, 1335, 1335, 1335, 1335, 1095};
constexpr int ReverbRowWidth = 1155;

constexpr int LabelHeight = 255;
constexpr int SpinWidth = 200, SpinHeight = 280;

// Lefts of the key selector's eleven steps: 765 twips apart, 780 before items 3 and 8.
int KeyStepLeft(int first, int item)
{
    int left = first;
    for (int i = 1; i <= item; ++i)
        left += (i == 3 || i == 8) ? 780 : 765;
    return left;
}

// A layout that does not hold together is a mistake in the numbers above.
void Check(bool ok, const char* what)
{
    if (!ok)
        qFatal("window layout: %s", what);
}

QRect TwipsRect(const QRect& r) { return Twips(r.x(), r.y(), r.width(), r.height()); }

// Window-pixel left edge of each fader of a strip's row, in the given design.
std::vector<int> FaderLefts(const Design& d, int strip)
{
    const int frame = Px(d.frameLeft);
    std::vector<int> lefts;
    switch (strip) {
    case 0:
        for (int i = 0; i < 8; ++i) lefts.push_back(frame + Px(1230 * i));
        break;
    case 1:
        for (int i = 8; i < 16; ++i) lefts.push_back(frame + Px(1000 + 1140 * (i - 8)));
        break;
    case 2:
        for (int i = 0; i < 9; ++i) lefts.push_back(Px(380 + 1100 * i));
        break;
    case 3:
        for (int i = 0; i < 8; ++i) lefts.push_back(frame + Px(1260 * i));
        break;
    default:
        for (int i = 0; i < 10; ++i) lefts.push_back(frame + Px(1000 * i));
        break;
    }
    return lefts;
}

std::vector<double> Centres(const Design& d, int strip)
{
    std::vector<double> centres;
    for (int left : FaderLefts(d, strip))
        centres.push_back(left + FaderTitleCentre - Px(d.stripLeft[strip]));
    return centres;
}

const QSize StripSize[5] = {{619, 15}, {595, 16}, {644, 13}, {656, 14}, {660, 16}};

Layout Build(const Design& d)
{
    Layout l;
    l.name = d.name;
    l.picture = d.picture;
    l.client = QSize(Px(d.clientWidth), Px(d.clientHeight));
    l.banner = TwipsRect(d.banner);
    l.status = TwipsRect(d.status);
    l.progress = TwipsRect(d.progress);
    for (int k = 0; k < 3; ++k)
        l.presetList[k] = Twips(d.presetLeft, d.presetTop[k], d.presetWidth, d.presetHeight);
    l.pageButton[0] = Twips(5940, d.pageTop, 825, 255);
    l.pageButton[1] = Twips(7200, d.pageTop, 765, 255);

    l.row[Music] = Twips(d.frameLeft, d.frameTop[0], d.frameWidth, d.frameHeight);
    l.row[Effect] = Twips(d.frameLeft, d.frameTop[1], d.frameWidth, d.frameHeight);
    QRect mic;
    for (int i = 0; i < 9; ++i)
        mic |= Twips(380 + 1100 * i, d.micTop, MicRowWidth[i], d.faderHeight);
    l.row[Mic] = mic;
    // The row faders are placed inside their frames; make sure none reaches past them.
    for (int i = 0; i < 16; ++i) {
        const int left = i < 8 ? 1230 * i : 1000 + 1140 * (i - 8);
        Check(Px(left) + Px(TopRowWidth[i]) <= l.row[Music].width(), "top row fader outside Frame1");
    }
    Check(Px(1260 * 7) + Px(EchoRowWidth[7]) <= l.row[Effect].width(), "echo fader outside Frame2");
    Check(Px(1000 * 9) + Px(ReverbRowWidth) <= l.row[Effect].width(), "reverb fader outside Frame2");

    for (int k = 0; k < 3; ++k) {
        l.channelFader[k] = Twips(d.channelLeft, d.channelTop[k], d.channelWidth[k], d.channelHeight);
        QRect boxes = Twips(d.label1Left, d.label2Top[k], d.vscrollLeft + SpinWidth - d.label1Left, LabelHeight);
        for (int item = 3 * k; item < 3 * k + 3; ++item) {
            boxes |= Twips(d.label1Left, d.boxTop[item], 975, LabelHeight);
            boxes |= Twips(d.text1Left, d.boxTop[item], 520, 270);
            boxes |= Twips(d.vscrollLeft, d.boxTop[item], SpinWidth, SpinHeight);
        }
        l.settingBoxes[k] = boxes;
    }

    l.keySelector = Twips(d.keyLeft, d.keyTop, 540, 330) | Twips(KeyStepLeft(d.keyLeft, 10), d.keyTop, 540, 330);
    l.inputSelector = Twips(d.inputLeft[0], d.inputTop, 660, 330) | Twips(d.inputLeft[2], d.inputTop, 660, 330);
    l.exciter = Twips(d.exciterLeft, d.exciterTop, 840, 345);
    for (int i = 0; i < 3; ++i)
        l.muteLockReset |= Twips(d.muteLeft[i], d.muteTop[i], 795, 450);
    for (int i = 0; i < 4; ++i)
        l.transferButton[i] = Twips(d.buttonLeft[i / 2], d.buttonTop[i % 2], 945, 390);
    for (int s = 0; s < 5; ++s)
        l.strip[s] = QRect(QPoint(Px(d.stripLeft[s]), Px(d.stripTop[s])), StripSize[s]);
    return l;
}

}  // namespace

Layout Big() { return Build(BigDesign()); }
Layout Small() { return Build(SmallDesign()); }

std::array<Strip, 5> Strips()
{
    const QStringList words[5] = {
        {"57Hz", "134Hz", "400Hz", "1KHz", "2.5KHz", "6.3KHz", "16KHz", "Out Limit"},
        {"C Music Vol", "C Mic Vol", "C Bass", "C Mid", "C Treble", "SUB Freq", "SUB MinOn Vol", "SUB Vol"},
        {"57Hz", "134Hz", "400Hz", "1KHz", "2.5KHz", "6.3KHz", "10KHz", "MIC H_Curve", "MIC LowCut"},
        {"Echo-A Rep", "Echo-A Dly", "Echo-A Vol", "Echo-B Vol", "Echo-B H_Cut", "Echo-B L&R", "Echo-B Rep",
         "Echo-B Dly"},
        {"Echo Rep", "Echo Dly", "Echo Vol", "Rev Vol", "REV 1 Time", "REV 2 Time", "REV 3 Time", "REV Dly",
         "REV H_Cut1", "REV H_Cut2"},
    };
    std::array<Strip, 5> strips;
    for (int s = 0; s < 5; ++s) {
        strips[s].file = QStringLiteral("strips/Picture%1.png").arg(s + 1);
        strips[s].size = StripSize[s];
        strips[s].words = words[s];
        strips[s].centreBig = Centres(BigDesign(), s);
        strips[s].centreSmall = Centres(SmallDesign(), s);
        Check(strips[s].centreBig.size() == static_cast<size_t>(words[s].size()), "one caption per fader");
    }
    return strips;
}

}  // namespace WindowLayout
