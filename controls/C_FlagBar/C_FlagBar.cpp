/*
 * Shows a two-position switch built from pictures. faces_ holds an off and then an on face for
 * each style, so SelectedFace picks 2 × style, plus 1 when on. The size is fixed to the style's
 * off face. displayedState_ is the position shown, and Value is derived from it and valueInvert_.
 * Only ButtonStyle and ValueInvert are persisted.
 */
#include "controls/C_FlagBar/C_FlagBar.h"

#include "controls/common/HandCursor.h"
#include "controls/common/PropertyValues.h"
#include "platform/Conversions.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QMouseEvent>

C_FlagBar::C_FlagBar(QWidget* parent) : PictureControl(parent)
{
    for (int style = 0; style < StyleCount; ++style) {
        faces_.Add(FaceResource(style, false));
        faces_.Add(FaceResource(style, true));
    }
    SetBackColor(VbColor(0x3D3F3F));
    setCursor(HandCursor());
    ApplySizeRule();
    ShowState();
}

QString C_FlagBar::FaceResource(int style, bool on)
{
    return QStringLiteral(":/skin/C_FlagBar/style%1_%2.png").arg(style).arg(on ? QStringLiteral("on") : QStringLiteral("off"));
}

unsigned char C_FlagBar::CheckedStyle(long style)
{
    return CheckedFaceIndex(style, StyleCount, QStringLiteral("ButtonStyle"));
}

void C_FlagBar::setButtonStyle(int style)
{
    buttonStyle_ = CheckedStyle(style);
    ApplySizeRule();
    ShowState();
    emit PropertyChanged(QStringLiteral("ButtonStyle"));
}

void C_FlagBar::setValue(bool value)
{
    // Stores the position that makes Value come out as asked: with ValueInvert on, setValue(true)
    // shows the off face.
    displayedState_ = value != valueInvert_;
    ShowState();
    emit PropertyChanged(QStringLiteral("Value"));
}

void C_FlagBar::setValueInvert(bool invert)
{
    // The picture stays; the reported Value flips.
    valueInvert_ = invert;
    ShowState();
    emit PropertyChanged(QStringLiteral("ValueInvert"));
}

void C_FlagBar::ReadProperties(const PropertyBag& bag)
{
    const unsigned char style = CheckedStyle(ReadByteProperty(bag, QStringLiteral("ButtonStyle"), 0));
    const bool invert = ReadBoolProperty(bag, QStringLiteral("ValueInvert"), false);
    // Both values are read, and the style checked, into locals before either field changes.
    buttonStyle_ = style;
    valueInvert_ = invert;
    ApplySizeRule();
    ShowState();
}

void C_FlagBar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("ButtonStyle"), int(buttonStyle_));
    bag.WriteProperty(QStringLiteral("ValueInvert"), valueInvert_);
}

PictureControl::SizeRule C_FlagBar::SizeRuleTwips() const
{
    return Fixed(FaceTwips(2 * buttonStyle_));
}

int C_FlagBar::SelectedFace() const
{
    return 2 * buttonStyle_ + (displayedState_ ? 1 : 0);
}

void C_FlagBar::mousePressEvent(QMouseEvent* event)
{
    // The middle is measured on the off face of style 0, whatever the style.
    const long half = RoundHalfEven(FaceTwips(0).width()) / 2;
    const double x = event->position().x() * Twips::PerPixel;
    if (x > half)
        displayedState_ = true;
    else if (x < half)
        displayedState_ = false;
    ShowState();
    emit Click();
}
