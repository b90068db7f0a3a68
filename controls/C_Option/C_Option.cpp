/*
 * Pairs a two-face disc picture, selected first and unselected second, with a caption QLabel
 * placed just right of the disc. value_ drives both the face and the caption colour through
 * ShowLook. The constructor, both setters and ReadProperties call ShowLook after storing, so face
 * and colour stay in step. Caption and Value are persisted, and the caption lives only in the
 * label's text.
 */
#include "controls/C_Option/C_Option.h"

#include "controls/common/HandCursor.h"
#include "controls/common/PropertyValues.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QLabel>

namespace {
constexpr int SelectedFaceIndex = 0;
constexpr int UnselectedFaceIndex = 1;
constexpr int LabelGapTwips = 40;
constexpr int LabelWidthTwips = 1455;
constexpr int LabelHeightTwips = 255;
constexpr int MinimumWidthTwips = 500;
constexpr int HeightTwips = 260;
const QString DefaultCaption = QStringLiteral("Label1");
}  // namespace

C_Option::C_Option(QWidget* parent) : PictureControl(parent), label_(new QLabel(DefaultCaption, this))
{
    faces_.Add(SelectedResource);
    faces_.Add(UnselectedResource);

    QFont font(QStringLiteral("Liberation Sans"));  // metrics of Arial
    font.setPointSizeF(10.5);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A click on the caption is a click on the control.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The caption starts 40 twips to the right of the selected face's width, in a box 1455 by 255
    // twips. Text longer than that box is cut.
    Twips::Place(label_, FaceTwips(SelectedFaceIndex).width() + LabelGapTwips, 0, LabelWidthTwips, LabelHeightTwips);

    SetBackColor(VbColor(0x7F7F7F));
    setCursor(HandCursor());
    ApplySizeRule();
    ShowLook();
}

QString C_Option::Caption() const
{
    return label_->text();
}

void C_Option::setCaption(const QString& caption)
{
    label_->setText(caption);
    ShowLook();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void C_Option::setValue(bool value)
{
    value_ = value;
    ShowLook();
    emit PropertyChanged(QStringLiteral("Value"));
}

void C_Option::ReadProperties(const PropertyBag& bag)
{
    // A missing Caption falls back to the same default a new instance shows.
    const QString caption = bag.ReadProperty(QStringLiteral("Caption"), DefaultCaption).toString();
    const bool value = ReadBoolProperty(bag, QStringLiteral("Value"), false);
    label_->setText(caption);
    value_ = value;
    ShowLook();
}

void C_Option::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), label_->text());
    bag.WriteProperty(QStringLiteral("Value"), value_);
}

PictureControl::SizeRule C_Option::SizeRuleTwips() const
{
    // At least wide enough for the disc; a narrower caption is cut at the right edge.
    return {{MinimumWidthTwips, HeightTwips}, {AnySize, HeightTwips}};
}

int C_Option::SelectedFace() const
{
    return value_ ? SelectedFaceIndex : UnselectedFaceIndex;
}

void C_Option::ShowLook()
{
    ShowState();
    QPalette palette = label_->palette();
    // WindowText is the role a QLabel draws its text in. Changing it on a copy of the label's
    // palette keeps the other roles.
    palette.setColor(QPalette::WindowText, VbColor(value_ ? SelectedCaptionColor : UnselectedCaptionColor));
    label_->setPalette(palette);
}
