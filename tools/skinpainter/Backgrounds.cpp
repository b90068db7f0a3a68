// The two window backgrounds: the panels, their title bars, the banner tab and
// the bottom deck, laid out around the controls of each layout.
#include "Painter.h"
#include "PanelArt.h"
#include "WindowLayout.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

using namespace WindowLayout;
using PanelArt::Engraved;

const char* const ModeTitle[3] = {"MUSIC MODE", "MIC MODE", "EFF MODE"};
const char* const VolumeTitle[3] = {"MUSIC VOL(SET)", "MIC VOL(SET)", "EFF VOL(SET)"};

class Background {
public:
    explicit Background(const Layout& layout)
        : l_(layout), big_(layout.name == QLatin1String("Big")), image_(Canvas(layout.picture.width(),
                                                                               layout.picture.height()))
    {
        CollectControls();
    }

    QImage Paint()
    {
        QPainter p(&image_);
        p.setRenderHint(QPainter::TextAntialiasing);
        PanelArt::Chassis(p, image_.rect());
        PaintHeader(p);
        for (int k = 0; k < 3; ++k)
            PaintRow(p, static_cast<Channel>(k));
        PaintDeck(p);
        PaintStatus(p);
        p.end();
        CheckControlsClear();
        return image_;
    }

private:
    // Every rectangle a control covers; no lettering or edge may fall inside one.
    void CollectControls()
    {
        auto add = [this](const QRect& r, const QString& name) { controls_.push_back({r, name}); };
        // The banner label Label5 shows nothing; the tab under it carries the model name.
        add(l_.status, "Label4");
        add(l_.progress, "C_ProgressBar1");
        for (int k = 0; k < 3; ++k) {
            add(l_.presetList[k], QStringLiteral("C_ComboBox%1").arg(k + 1));
            add(l_.row[k], k == Mic ? "C_ScrollBar1" : k == Music ? "Frame1" : "Frame2");
            add(l_.channelFader[k], QStringLiteral("C_ScrollBar4(%1)").arg(k));
            add(l_.settingBoxes[k], QStringLiteral("setting boxes %1").arg(k));
        }
        add(l_.pageButton[0], "C_Option1(0)");
        add(l_.pageButton[1], "C_Option1(1)");
        add(l_.keySelector, "C_OptionEx1");
        add(l_.inputSelector, "C_OptionEx2");
        add(l_.exciter, "C_FlagBar1");
        add(l_.muteLockReset, "C_OptionEx3");
        for (int i = 0; i < 4; ++i)
            add(l_.transferButton[i], QStringLiteral("C_Button1(%1)").arg(i));
        for (int s = 0; s < 5; ++s)
            add(l_.strip[s], QStringLiteral("Picture%1").arg(s + 1));
    }

    void Letter(QPainter& p, const QRect& box, int flags, const QString& text, const QFont& font,
                const QColor& colour = Palette::Lettering)
    {
        lettering_.push_back({Engraved(p, box, flags, text, font, colour), text});
    }

    void CheckControlsClear() const
    {
        for (const auto& [ink, text] : lettering_) {
            if (!QRect(QPoint(0, 0), l_.client).contains(ink))
                qFatal("%s background: \"%s\" leaves the window", qPrintable(l_.name), qPrintable(text));
            for (const auto& [area, name] : controls_)
                if (ink.intersects(area))
                    qFatal("%s background: \"%s\" lies under %s", qPrintable(l_.name), qPrintable(text),
                           qPrintable(name));
        }
    }

    QFont TitleFont() const { return Fonts::Sans(big_ ? 13 : 12, true); }
    QFont WordFont() const { return Fonts::Sans(big_ ? 11 : 10, true); }

    // The right column holds each channel's fader and setting boxes.
    int RightColumnLeft() const
    {
        int left = l_.client.width();
        for (int k = 0; k < 3; ++k)
            left = qMin(left, qMin(l_.channelFader[k].left(), l_.settingBoxes[k].left()));
        return left - 8;
    }
    int RightColumnRight() const { return l_.client.width() - 10; }
    int LeftColumnRight() const { return RightColumnLeft() - 7; }
    static constexpr int LeftColumnLeft = 12;

    // Top of a panel row's content: below its title bar, nothing of the row may start higher.
    int ContentTop(Channel k) const
    {
        int top = qMin(l_.row[k].top(), qMin(l_.channelFader[k].top(), l_.settingBoxes[k].top()));
        for (int s : StripsOf(k))
            top = qMin(top, l_.strip[s].top());
        return top;
    }
    int TitleTop(Channel k) const { return l_.presetList[k].top() - (big_ ? 6 : 5); }
    int RowBottom(Channel k) const
    {
        const int bottom = qMax(l_.row[k].bottom(), qMax(l_.channelFader[k].bottom(), l_.settingBoxes[k].bottom()));
        return bottom + (big_ ? 5 : 3);
    }
    static std::vector<int> StripsOf(Channel k)
    {
        switch (k) {
        case Music: return {0, 1};
        case Mic: return {2};
        default: return {3, 4};
        }
    }

    void PaintHeader(QPainter& p)
    {
        const int bottom = TitleTop(Music) - 2;
        // Wordmark at the top left, a groove running from it to the banner tab.
        QFont mark = Fonts::Sans(big_ ? 16 : 14, true);
        mark.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        const QRect box(LeftColumnLeft + 4, 0, 400, bottom);
        Letter(p, box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DIGITAL KARAOKE PROCESSOR"), mark);
        const QRect ink = lettering_.back().first;
        const int y = ink.center().y();
        const int tabLeft = RightColumnLeft() - 5;  // its foot stands in the gap between the columns
        p.fillRect(QRect(ink.right() + 14, y - 1, tabLeft - 14 - ink.right() - 14, 1), QColor(0x1C, 0x1D, 0x1D));
        p.fillRect(QRect(ink.right() + 14, y, tabLeft - 14 - ink.right() - 14, 1), QColor(0x5C, 0x5F, 0x5F));

        // The banner tab behind Label5, standing on the right column's panel.
        // Where the banner label reaches past the column, the tab runs on off the window's edge.
        const int tabRight = l_.banner.right() > RightColumnRight() ? l_.picture.width() + 8 : RightColumnRight();
        const QRect tab(QPoint(tabLeft, qMax(4, l_.banner.top() - 10)), QPoint(tabRight, bottom + 1));
        const int slope = tab.height() / 3;
        const int radius = 6;
        QPainterPath rim;  // left slant, top and right side; the bottom stays open on the panel
        rim.moveTo(tab.left(), tab.bottom() + 1);
        rim.lineTo(tab.left() + slope, tab.top() + radius);
        rim.quadTo(tab.left() + slope + 2, tab.top(), tab.left() + slope + radius + 2, tab.top());
        rim.lineTo(tab.right() + 1 - radius, tab.top());
        rim.quadTo(tab.right() + 1, tab.top(), tab.right() + 1, tab.top() + radius);
        rim.lineTo(tab.right() + 1, tab.bottom() + 1);
        QPainterPath body = rim;
        body.closeSubpath();
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(body.translated(2, 0), QColor(0, 0, 0, 70));
        QLinearGradient g(tab.topLeft(), tab.bottomLeft());
        g.setColorAt(0, QColor(0x32, 0x34, 0x34));
        g.setColorAt(1, QColor(0x1E, 0x1F, 0x1F));
        p.fillPath(body, g);
        p.setPen(QPen(QColor(0x6A, 0x6D, 0x6D), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rim.translated(0.5, 0.5));
        p.restore();
        PaintModelName(p, tab, slope + radius);
    }

    // The model name on the flat of the banner tab, in the banner label's
    // light grey and as large as its design font where it fits; where the tab
    // runs off the window, the name is centred on the part that shows.
    void PaintModelName(QPainter& p, const QRect& tab, int slant)
    {
        const QString name = QStringLiteral("QVN-426ZT");
        const int right = qMin(tab.right(), l_.client.width() - 1) - 8;
        const QRect box(QPoint(tab.left() + slant + 6, tab.top() + 2), QPoint(right, tab.bottom() - 1));
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter;
        QFont font = Fonts::Sans(29, true);  // 21.75 points
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        while (font.pixelSize() > 12 && !box.contains(PanelArt::TextBounds(box, flags, name, font)))
            font.setPixelSize(font.pixelSize() - 1);
        Letter(p, box, flags, name, font, QColor(0xE0, 0xE0, 0xE0));
    }

    void PaintRow(QPainter& p, Channel k)
    {
        const int top = TitleTop(k);
        const int titleBottom = ContentTop(k) - 1;
        const int bottom = RowBottom(k);

        // Left panel: preset list and fader row.
        const QRect left(QPoint(LeftColumnLeft, top), QPoint(LeftColumnRight(), bottom));
        PanelArt::Plate(p, left);
        const QRect leftBar(QPoint(left.left() + 2, top + 2), QPoint(left.right() - 2, titleBottom));
        PanelArt::TitleBar(p, leftBar);
        const QRect titleBox(QPoint(leftBar.left() + 14, leftBar.top()),
                             QPoint(l_.presetList[k].left() - 8, leftBar.bottom()));
        Letter(p, titleBox, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(ModeTitle[k]), TitleFont());

        // Right panel: the channel fader and its setting boxes.
        const QRect right(QPoint(RightColumnLeft(), top), QPoint(RightColumnRight(), bottom));
        PanelArt::Plate(p, right);
        const QRect rightBar(QPoint(right.left() + 2, top + 2), QPoint(right.right() - 2, titleBottom));
        PanelArt::TitleBar(p, rightBar);
        Letter(p, rightBar.adjusted(12, 0, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter,
               QString::fromLatin1(VolumeTitle[k]), TitleFont());
    }

    void PaintDeck(QPainter& p)
    {
        const int top = RowBottom(Effect) + (big_ ? 4 : 3);
        const int bottom = qMin(l_.progress.top(), l_.status.top()) - 3;
        const QRect deck(QPoint(LeftColumnLeft, top), QPoint(RightColumnRight(), bottom));
        PanelArt::Plate(p, deck);

        // Captions left of the switches.
        const QFont word = Fonts::Sans(big_ ? 13 : 12, true);
        auto captionLeftOf = [&](const QRect& control, const char* text) {
            const QRect box(QPoint(deck.left() + 4, control.top()), QPoint(control.left() - 9, control.bottom()));
            Letter(p, box, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(text), word);
        };
        captionLeftOf(l_.keySelector, "KEY:");
        captionLeftOf(l_.inputSelector, "INPUT:");
        captionLeftOf(l_.exciter, "EXCITER:");

        // A groove between the switches and the transfer buttons.
        const int groove = (l_.muteLockReset.right() + l_.transferButton[0].left()) / 2;
        p.fillRect(QRect(groove, deck.top() + 6, 1, deck.height() - 12), QColor(0x1C, 0x1D, 0x1D));
        p.fillRect(QRect(groove + 1, deck.top() + 6, 1, deck.height() - 12), QColor(0x5C, 0x5F, 0x5F));

        PaintTransferGroup(p, deck, 0, "DSP", "READ", "UPLOAD");
        PaintTransferGroup(p, deck, 2, "PC", "RECALL", "SAVE");
    }

    // One column of two transfer buttons: the group name on a rule above, the
    // word of the upper button right above it and of the lower one right below it.
    void PaintTransferGroup(QPainter& p, const QRect& deck, int first, const char* group, const char* upper,
                            const char* lower)
    {
        const QRect up = l_.transferButton[first];
        const QRect down = l_.transferButton[first + 1];
        const QFont word = WordFont();
        const int h = QFontMetrics(word).height() - (big_ ? 1 : 2);

        const QRect upperBox(up.left() - 10, up.top() - h - 1, up.width() + 20, h);
        Letter(p, upperBox, Qt::AlignHCenter | Qt::AlignBottom, QString::fromLatin1(upper), word);
        const QRect lowerBox(down.left() - 10, down.bottom() + 2, down.width() + 20, h);
        Letter(p, lowerBox, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(lower), word);

        QFont groupFont = word;
        groupFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        const QRect groupBox(QPoint(up.left() - 6, deck.top() + 2), QPoint(up.right() + 6, upperBox.top() - 1));
        Letter(p, groupBox, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(group), groupFont,
               QColor(0xFF, 0xFF, 0xC0));
        const QRect ink = lettering_.back().first;
        const QColor rule(0xCE, 0x9A, 0x38);
        const int y = ink.center().y();
        p.fillRect(QRect(QPoint(groupBox.left(), y), QPoint(ink.left() - 5, y)), rule);
        p.fillRect(QRect(QPoint(ink.right() + 5, y), QPoint(groupBox.right(), y)), rule);
        // Short drops at the ends of the rule make it a bracket over the column.
        p.fillRect(QRect(QPoint(groupBox.left(), y), QPoint(groupBox.left(), y + 3)), rule);
        p.fillRect(QRect(QPoint(groupBox.right(), y), QPoint(groupBox.right(), y + 3)), rule);
    }

    // A dark display well behind the link status, beside the progress bar.
    void PaintStatus(QPainter& p)
    {
        const QRect well(QPoint(qMax(l_.status.left() - 2, l_.progress.right() + 4), l_.status.top() - 2),
                         QPoint(qMin(l_.status.right() + 2, l_.client.width() - 4), l_.client.height() - 3));
        PanelArt::Well(p, well);
    }

    Layout l_;
    bool big_;
    QImage image_;
    std::vector<std::pair<QRect, QString>> controls_;
    std::vector<std::pair<QRect, QString>> lettering_;
};

void PaintBackgrounds(const QDir& skin)
{
    for (const Layout& layout : {Big(), Small()})
        Save(Background(layout).Paint(), skin, QStringLiteral("MainFrm_%1.png").arg(layout.name));
}

RegisterFamily family{"backgrounds", PaintBackgrounds};

}  // namespace
