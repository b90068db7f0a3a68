#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "tests/mainwindow/MainFrmFixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

#include <cstdlib>
#include <vector>

namespace {

using WindowLabels = MainFrmFixture;

}  // namespace

TEST_P(WindowLabels, CarryTheirDesignCaptionsColoursAndFonts)
{
    struct Expect {
        QLabel* label;
        const char* caption;
        unsigned int colour;
    };
    const Expect labels[] = {
        {frm->Label4, "NO DSP", 0xFFFF00},   {frm->Label5, "", 0xE0E0E0},
        {frm->Label3, "EFF In C", 0x80FFFF}, {frm->Label6, "SUB Invert", 0x80FFFF},
        {frm->Label1[0], "INI", 0xFFFFFF},   {frm->Label1[1], "MAX", 0xFFFFFF},
        {frm->Label2[2], "SET", 0xFFFFFF},
    };
    for (const Expect& e : labels) {
        SCOPED_TRACE(e.label->objectName().toStdString());
        EXPECT_EQ(e.label->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.label->palette().color(QPalette::WindowText), VbColor(e.colour));
    }
    EXPECT_EQ(frm->Label4->font().family(), QStringLiteral("幼圆"));
    EXPECT_DOUBLE_EQ(frm->Label4->font().pointSizeF(), 14.25);
    EXPECT_TRUE(frm->Label4->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(frm->Label5->font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(frm->Label5->font().pointSizeF(), 21.75);
    EXPECT_TRUE(frm->Label5->font().bold());
    // On page 1 the switch captions stand left of the first fader, which would hide their ends.
    frm->C_Option1_Click(1);
    for (const QLabel* caption : {frm->Label3, frm->Label6})
        EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()),
                  Twips::ToPixels(frm->Layout("MusicPage1Left") - Twips::Left(caption)))
            << caption->text().toStdString();
}

INSTANTIATE_FOR_BOTH_LAYOUTS(WindowLabels);

// --- Where the controls stand ------------------------------------------------------

namespace {

struct Placed {
    QString name;
    QRect rect;  // in the window's client area
    QRect container;
};

// Every control on show, whether it stands on the window or in a frame.
std::vector<Placed> ControlsOnShow(MainFrm& frm)
{
    std::vector<Placed> controls;
    for (QWidget* container : std::initializer_list<QWidget*>{&frm, frm.Frame1, frm.Frame2}) {
        const QRect area(container->mapTo(&frm, QPoint(0, 0)), container->size());
        for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(&frm))
                controls.push_back({w->objectName(), QRect(w->mapTo(&frm, QPoint(0, 0)), w->size()), area});
        }
    }
    return controls;
}

bool Named(const QString& name, const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(name).hasMatch();
}

int ItemOf(const QString& name)
{
    return name.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
}

// Overlaps that the layout data themselves make.
bool OverlapByDesign(const QString& a, const QString& b, bool big)
{
    auto pair = [&](const char* x, const char* y) {
        return (Named(a, x) && Named(b, y)) || (Named(a, y) && Named(b, x));
    };
    auto sameRow = [&](const char* row) {
        return Named(a, row) && Named(b, row) && a.section('(', 0, 0) == b.section('(', 0, 0);
    };
    // Each caption strip lies over its frame and the top of its row's faders, where their titles would be.
    if (pair(R"(Picture[1245])", R"(Frame[12]|C_ScrollBar[7 32]\(\d+\))") || pair("Picture3", R"(C_ScrollBar1\(\d+\))"))
        return true;
    // Neighbouring faders of a row are wider than the row's spacing.
    if (sameRow(R"(C_ScrollBar[7132]\(\d+\))") && std::abs(ItemOf(a) - ItemOf(b)) == 1)
        return true;
    // Each setting box's caption reaches under the box.
    if (pair(R"(Label1\(\d+\))", R"(Text1\(\d+\))") && ItemOf(a) == ItemOf(b))
        return true;
    // Page 1: the switches at x 300 and their captions at x 200 reach the first fader at x 1000, the captions the switch below.
    if (pair(R"(Label3|Label6|C_FlagBar[23])", R"(C_ScrollBar7\(8\))") || pair("Label3", "C_FlagBar2") ||
        pair("Label6", "C_FlagBar3"))
        return true;
    // Compact layout: the progress bar reaches under the status label, and the button rows overlap by 2 pixels.
    if (!big && (pair("Label4", "C_ProgressBar1") || pair(R"(C_Button1\(0\))", R"(C_Button1\(1\))") ||
                 pair(R"(C_Button1\(2\))", R"(C_Button1\(3\))")))
        return true;
    return false;
}

// Controls that the layout data place partly outside the client area.
bool OutsideWindowByDesign(const QString& name, bool big)
{
    // The status label reaches a pixel or two below the client area; the
    // compact banner label, 2595 twips wide from 11550, past its right edge
    // (it shows nothing: the skin's banner tab carries the model name).
    return name == "Label4" || (!big && name == "Label5");
}

// Compact layout: the row faders, 1500 twips high from 24 twips down, reach
// past the bottom of their 1500-twip frame, which cuts them off.
bool OutsideFrameByDesign(const QString& name, bool big)
{
    return !big && Named(name, R"(C_ScrollBar[732]\(\d+\))");
}

using WindowLayout = MainFrmFixture;

}  // namespace

TEST_P(WindowLayout, EveryControlOnShowLiesInsideTheWindowAndClearOfTheOthers)
{
    const bool big = GetParam() == 1;
    for (int page : {0, 1}) {
        for (int effect : {0, 20}) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", effect " << effect);
            frm->C_Option1_Click(page);
            frm->ShowEffectPage(effect);
            const std::vector<Placed> controls = ControlsOnShow(*frm);
            for (const Placed& c : controls) {
                ASSERT_FALSE(c.name.isEmpty());
                if (!OutsideWindowByDesign(c.name, big) && !OutsideFrameByDesign(c.name, big)) {
                    EXPECT_TRUE(frm->rect().contains(c.rect) && c.container.contains(c.rect))
                        << c.name.toStdString() << " leaves the window or its frame";
                }
            }
            for (std::size_t i = 0; i < controls.size(); ++i) {
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const Placed& a = controls[i];
                    const Placed& b = controls[j];
                    const bool nested = a.container == b.rect || b.container == a.rect;  // a frame and its rows
                    if (nested || !a.rect.intersects(b.rect) || OverlapByDesign(a.name, b.name, big))
                        continue;
                    ADD_FAILURE() << a.name.toStdString() << " overlaps " << b.name.toStdString();
                }
            }
        }
    }
}

INSTANTIATE_FOR_BOTH_LAYOUTS(WindowLayout);
