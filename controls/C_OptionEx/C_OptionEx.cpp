/*
 * Offers one of 17 picture buttons, each with a selected and an unselected face. SelectedFace maps
 * value_ and buttonIndex_ onto the face list. The size is fixed to the chosen button's selected
 * face. ButtonIndex and Value are the persisted state.
 */
#include "controls/C_OptionEx/C_OptionEx.h"

#include "controls/common/HandCursor.h"
#include "controls/common/PropertyValues.h"
#include "platform/VbColor.h"

C_OptionEx::C_OptionEx(QWidget* parent) : PictureControl(parent)
{
    // Faces 0..16 are the selected looks, 17..33 the unselected ones.
    for (bool selected : {true, false})
        for (int i = 0; i < FaceCount; ++i)
            faces_.Add(FaceResource(i, selected));
    SetBackColor(VbColor(0x3D3F3F));
    setCursor(HandCursor());
    ApplySizeRule();
    ShowState();
}

QString C_OptionEx::FaceResource(int buttonIndex, bool selected)
{
    return QStringLiteral(":/skin/C_OptionEx/%1/%2.png")
        .arg(selected ? QStringLiteral("selected") : QStringLiteral("unselected"))
        .arg(buttonIndex, 2, 10, QLatin1Char('0'));
}

unsigned char C_OptionEx::CheckedIndex(long index)
{
    return CheckedFaceIndex(index, FaceCount, QStringLiteral("ButtonIndex"));
}

void C_OptionEx::setButtonIndex(int index)
{
    buttonIndex_ = CheckedIndex(index);
    ApplySizeRule();
    ShowState();
    emit PropertyChanged(QStringLiteral("ButtonIndex"));
}

void C_OptionEx::setValue(bool value)
{
    value_ = value;
    ShowState();
    emit PropertyChanged(QStringLiteral("Value"));
}

void C_OptionEx::ReadProperties(const PropertyBag& bag)
{
    const bool value = ReadBoolProperty(bag, QStringLiteral("Value"), false);
    // Both are read, and the index checked, before either field is stored.
    const unsigned char index = CheckedIndex(ReadByteProperty(bag, QStringLiteral("ButtonIndex"), 0));
    value_ = value;
    buttonIndex_ = index;
    ApplySizeRule();
    ShowState();
}

void C_OptionEx::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Value"), value_);
    bag.WriteProperty(QStringLiteral("ButtonIndex"), int(buttonIndex_));
}

PictureControl::SizeRule C_OptionEx::SizeRuleTwips() const
{
    return Fixed(FaceTwips(buttonIndex_));
}

int C_OptionEx::SelectedFace() const
{
    // The unselected faces follow all 17 selected ones: index 5 unselected is face 22.
    return value_ ? buttonIndex_ : FaceCount + buttonIndex_;
}
