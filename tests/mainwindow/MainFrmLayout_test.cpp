#include "platform/VbColor.h"
#include "tests/mainwindow/MainFrmFixture.h"

#include <QLabel>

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
        {frm->Label4, "NO DSP", 0xFFFF00},   {frm->Label5, "QVN-426ZT", 0xE0E0E0},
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
}

INSTANTIATE_FOR_BOTH_LAYOUTS(WindowLabels);
