#include "WindowLayout.h"

#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "platform/DesignData.h"
#include "platform/Twips.h"

#include <QDir>

#include <exception>

namespace WindowLayout {
namespace {

// A layout that does not hold together is a mistake in its data file.
void Check(bool ok, const QString& what)
{
    if (!ok)
        qFatal("window layout: %s", qPrintable(what));
}

int Px(int twips) { return Twips::ToPixels(twips); }

// One layout's data file, the one the window builds itself from.
class Design {
public:
    explicit Design(const QString& name) : name_(name)
    {
        const QDir layouts(QString::fromUtf8(QVN_LAYOUTS_DIR));
        const QString file = layouts.filePath(QStringLiteral("MainFrm_%1.txt").arg(name));
        try {
            data_ = DesignData::Load(file);
        } catch (const std::exception& e) {
            Check(false, QString::fromStdString(e.what()));
        }
    }

    const QString& Name() const { return name_; }

    // A setting of a control, or with "Runtime" a constant the window places things by.
    int Value(const QString& control, const QString& key) const
    {
        const QVariant v = data_.Bag(control).ReadProperty(key);
        Check(v.isValid(), QStringLiteral("MainFrm_%1.txt: %2 has no %3").arg(name_, control, key));
        return v.toInt();
    }
    int Runtime(const QString& key) const { return Value(QStringLiteral("Runtime"), key); }

    // Where the window puts a control it places by its Left, Top, Width and Height.
    QRect Rect(const QString& control) const
    {
        return QRect(Px(Value(control, "Left")), Px(Value(control, "Top")), Px(Value(control, "Width")),
                     Px(Value(control, "Height")));
    }
    // What items first..last of a control array cover together.
    QRect Span(const QString& array, int first, int last) const
    {
        QRect area;
        for (int i = first; i <= last; ++i)
            area |= Rect(DesignData::Item(array, i));
        return area;
    }

private:
    QString name_;
    DesignData data_;
};

const Design& BigDesign()
{
    static const Design d(QStringLiteral("Big"));
    return d;
}

const Design& SmallDesign()
{
    static const Design d(QStringLiteral("Small"));
    return d;
}

// The background pictures have the skin's own sizes; the window shows them as they are.
QSize PictureSize(const Design& d) { return d.Name() == QLatin1String("Big") ? QSize(934, 682) : QSize(927, 563); }

// The faders whose titles a caption strip carries: items first..last of an array.
struct StripRow {
    const char* faders;
    int first, last;
};
constexpr StripRow StripRows[5] = {
    {"C_ScrollBar7", 0, 7}, {"C_ScrollBar7", 8, 15}, {"C_ScrollBar1", 0, 8},
    {"C_ScrollBar3", 0, 7}, {"C_ScrollBar2", 0, 9},
};
constexpr int MicStrip = 2;

const QSize StripSize[5] = {{619, 15}, {595, 16}, {644, 13}, {656, 14}, {660, 16}};

QString FaderName(int strip, int item) { return DesignData::Item(StripRows[strip].faders, item); }

// Window-pixel left edge of a row fader: the framed rows stand at the page
// switches' offsets inside their frame; the microphone row on the window itself.
int FaderLeft(const Design& d, int strip, int item)
{
    const int frame1 = Px(d.Runtime("Frame1Left"));
    const int frame2 = Px(d.Runtime("Frame2Left"));
    switch (strip) {
    case 0: return frame1 + Px(d.Runtime("MusicPage0Step") * item);
    case 1: return frame1 + Px(d.Runtime("MusicPage1Left") + d.Runtime("MusicPage1Step") * (item - 8));
    case MicStrip: return Px(d.Runtime("MicRowLeft") + d.Runtime("MicRowStep") * item);
    case 3: return frame2 + Px(d.Runtime("EchoRowStep") * item);
    default: return frame2 + Px(d.Runtime("ReverbRowStep") * item);
    }
}

int FaderWidth(const Design& d, int strip, int item) { return Px(d.Value(FaderName(strip, item), "Width")); }

// A fader's height is not in the layout: ShowSize forces one of two on it.
int FaderHeight(const Design& d, int strip, int item)
{
    return Px(d.Value(FaderName(strip, item), "ShowSize") ? C_ScrollBar::LargeHeightTwips
                                                          : C_ScrollBar::SmallHeightTwips);
}

std::vector<double> Centres(const Design& d, int strip)
{
    std::vector<double> centres;
    const int stripLeft = Px(d.Runtime(QStringLiteral("Picture%1Left").arg(strip + 1)));
    for (int i = StripRows[strip].first; i <= StripRows[strip].last; ++i)
        centres.push_back(FaderLeft(d, strip, i) + C_ScrollBar::CentrePixels - stripLeft);
    return centres;
}

Layout Build(const Design& d)
{
    Layout l;
    l.name = d.Name();
    l.picture = PictureSize(d);
    l.client = QSize(Px(d.Value(QStringLiteral("Form"), "ClientWidth")),
                     Px(d.Value(QStringLiteral("Form"), "ClientHeight")));
    l.banner = d.Rect(QStringLiteral("Label5"));
    l.status = d.Rect(QStringLiteral("Label4"));
    l.progress = d.Rect(QStringLiteral("C_ProgressBar1"));
    for (int k = 0; k < 3; ++k)
        l.presetList[k] = d.Rect(QStringLiteral("C_ComboBox%1").arg(k + 1));
    for (int i = 0; i < 2; ++i)
        l.pageButton[i] = d.Rect(DesignData::Item(QStringLiteral("C_Option1"), i));

    // Frame2 takes the size of Frame1.
    const QSize frame(Px(d.Runtime("Frame1Width")), Px(d.Runtime("Frame1Height")));
    l.row[Music] = QRect(QPoint(Px(d.Runtime("Frame1Left")), Px(d.Runtime("Frame1Top"))), frame);
    l.row[Effect] = QRect(QPoint(Px(d.Runtime("Frame2Left")), Px(d.Runtime("Frame2Top"))), frame);
    for (int i = StripRows[MicStrip].first; i <= StripRows[MicStrip].last; ++i)
        l.row[Mic] |= QRect(FaderLeft(d, MicStrip, i), Px(d.Runtime("MicRowTop")), FaderWidth(d, MicStrip, i),
                            FaderHeight(d, MicStrip, i));
    // The framed rows' faders must not reach past their frame.
    for (int s = 0; s < 5; ++s) {
        if (s == MicStrip)
            continue;
        const QRect& row = l.row[s < MicStrip ? Music : Effect];
        for (int i = StripRows[s].first; i <= StripRows[s].last; ++i)
            Check(FaderLeft(d, s, i) + FaderWidth(d, s, i) <= row.left() + row.width(),
                  QStringLiteral("%1: %2 reaches past its frame").arg(d.Name(), FaderName(s, i)));
    }

    for (int k = 0; k < 3; ++k) {
        l.channelFader[k] = d.Rect(DesignData::Item(QStringLiteral("C_ScrollBar4"), k));
        l.settingBoxes[k] = d.Rect(DesignData::Item(QStringLiteral("Label2"), k));
        for (const char* array : {"Label1", "Text1", "VScroll1"})
            l.settingBoxes[k] |= d.Span(array, 3 * k, 3 * k + 2);
    }

    l.keySelector = d.Span(QStringLiteral("C_OptionEx1"), 0, 10);
    l.inputSelector = d.Span(QStringLiteral("C_OptionEx2"), 0, 2);
    l.exciter = d.Rect(QStringLiteral("C_FlagBar1"));
    l.muteLockReset = d.Span(QStringLiteral("C_OptionEx3"), 0, 2);
    for (int i = 0; i < 4; ++i)
        l.transferButton[i] = d.Rect(DesignData::Item(QStringLiteral("C_Button1"), i));
    for (int s = 0; s < 5; ++s) {
        const QPoint at(Px(d.Runtime(QStringLiteral("Picture%1Left").arg(s + 1))),
                        Px(d.Runtime(QStringLiteral("Picture%1Top").arg(s + 1))));
        l.strip[s] = QRect(at, StripSize[s]);
    }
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
        Check(strips[s].centreBig.size() == static_cast<size_t>(words[s].size()),
              QStringLiteral("strip %1 needs one caption per fader").arg(s + 1));
    }
    return strips;
}

}  // namespace WindowLayout
