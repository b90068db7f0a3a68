#pragma once

#include "controls/common/PictureControl.h"

// A picture button with a selected and an unselected look, one of 17 built-in
// faces chosen by ButtonIndex (0..10 the key steps flat 5 to sharp 5, 11 AUTO,
// 12 AUX, 13 BGM, 14 Mute, 15 Lock, 16 Reset). A click raises Click and leaves
// Value alone: what a click means is the container's business.
class C_OptionEx : public PictureControl {
    Q_OBJECT
public:
    static constexpr int FaceCount = 17;

    explicit C_OptionEx(QWidget* parent = nullptr);

    int ButtonIndex() const { return buttonIndex_; }
    // Out of 0..255 is an overflow, a byte without a face a subscript error; nothing is stored either way.
    void setButtonIndex(int index);
    bool Value() const { return value_; }
    void setValue(bool value);

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // The resource of a face: its selected or unselected look.
    static QString FaceResource(int buttonIndex, bool selected);

protected:
    SizeRule SizeRuleTwips() const override;
    int SelectedFace() const override;

private:
    static unsigned char CheckedIndex(long index);

    unsigned char buttonIndex_ = 0;
    bool value_ = false;
};
