#pragma once

#include "controls/common/PictureControl.h"

// A two-position slide switch. A press right of the middle turns it on, left
// of it off, exactly on it changes nothing; every press raises Click. With
// ValueInvert, Value reports the opposite of the position shown.
class C_FlagBar : public PictureControl {
    Q_OBJECT
public:
    // Styles that have pictures; each is an off and an on face.
    static constexpr int StyleCount = 1;

    explicit C_FlagBar(QWidget* parent = nullptr);

    int ButtonStyle() const { return buttonStyle_; }
    // Out of 0..255 is an overflow, a style without pictures a subscript error; nothing is stored either way.
    void setButtonStyle(int style);
    bool Value() const { return displayedState_ != valueInvert_; }
    void setValue(bool value);
    bool ValueInvert() const { return valueInvert_; }
    void setValueInvert(bool invert);

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    static QString FaceResource(int style, bool on);

protected:
    SizeRule SizeRuleTwips() const override;
    int SelectedFace() const override;
    // Click comes with every press, not with a release.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    static unsigned char CheckedStyle(long style);

    unsigned char buttonStyle_ = 0;
    bool displayedState_ = false;  // the on face is shown
    bool valueInvert_ = false;
};
