#pragma once

#include "controls/common/PictureControl.h"

class QLabel;

// A radio-style option: a small disc with a caption to its right. Clicking the
// disc, the caption or the control raises Click; Value is left to the
// container, which keeps one option of its group selected.
class C_Option : public PictureControl {
    Q_OBJECT
public:
    explicit C_Option(QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const { return value_; }
    void setValue(bool value);

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    static inline const QString SelectedResource = QStringLiteral(":/skin/C_Option/selected.png");
    static inline const QString UnselectedResource = QStringLiteral(":/skin/C_Option/unselected.png");
    // Caption colours (&HBBGGRR) of the selected and the unselected look.
    static constexpr unsigned SelectedCaptionColor = 0x00FFFF;
    static constexpr unsigned UnselectedCaptionColor = 0x3E4040;

    const QLabel* CaptionLabel() const { return label_; }

protected:
    SizeRule SizeRuleTwips() const override;
    int SelectedFace() const override;

private:
    // The disc of the Value and the caption in its colour.
    void ShowLook();

    QLabel* label_;
    bool value_ = false;
};
