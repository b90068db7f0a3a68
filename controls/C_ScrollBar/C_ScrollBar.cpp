// The fader's model: its properties, their announcement, and what it persists.
#include "controls/C_ScrollBar/C_ScrollBar.h"

#include "controls/C_ScrollBar/ValueTipFormat.h"
#include "controls/common/PropertyValues.h"
#include "platform/Conversions.h"

#include <QLabel>

#include <algorithm>

namespace {

// Design files may hold numbers as text; a key that does not read as a whole
// number keeps the default rather than turning into 0.
int ReadInt(const PropertyBag& bag, const QString& key, int defaultValue)
{
    bool ok = false;
    const int value = bag.ReadProperty(key, defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

QString ReadText(const PropertyBag& bag, const QString& key)
{
    return bag.ReadProperty(key, QStringLiteral("None")).toString();
}

int HalfOf(int maxValue)
{
    return static_cast<int>(RoundHalfEven(maxValue / 2.0));
}

}  // namespace

C_ScrollBar::C_ScrollBar(QWidget* parent) : SkinnedControl(parent)
{
    CreateLabels();
    trackLeft_ = TrackLeftPixels;
    CentreTitle();
    label1_->move(label1_->x(), 1);
    label2_->move(trackLeft_ + 1, 15);
    trackTop_ = TrackTopPixels;

    setMouseTracking(true);  // the hover test runs on every move, button or not
    setFocusPolicy(Qt::ClickFocus);

    // A new instance: half of the default range, input on, small layout.
    setMaxValue(10);
    setEnabled(true);
    setShowSize(false);
    resize(73, height());  // the row faders' usual design width
    ApplySizeRule();
}

void C_ScrollBar::setEnabled(bool enabled)
{
    enabled_ = enabled;
    Redraw();
    emit PropertyChanged(QStringLiteral("Enabled"));
}

// Wide on the way in: a drag above the track of a huge range yields more
// steps than a 32-bit value holds.
int C_ScrollBar::ClampValue(long value) const
{
    return static_cast<int>(std::clamp<long>(value, 0, std::max(maxValue_, 0)));
}

void C_ScrollBar::setValue(int value)
{
    value_ = ClampValue(value);
    FormatValueTip();
    Redraw();
    emit PropertyChanged(QStringLiteral("Value"));
}

// The captions that are properties of their own: a new text is shown and announced.
void C_ScrollBar::SetCaption(QLabel* label, const QString& text, const QString& property)
{
    label->setText(text);
    Redraw();
    emit PropertyChanged(property);
}

QString C_ScrollBar::ValueTip() const
{
    return label2_->text();
}

void C_ScrollBar::setValueTip(const QString& text)
{
    SetCaption(label2_, text, QStringLiteral("ValueTip"));
}

void C_ScrollBar::setMaxValue(int maxValue)
{
    maxValue_ = maxValue;
    value_ = ClampValue(HalfOf(maxValue));
    FormatValueTip();
    Redraw();
    emit PropertyChanged(QStringLiteral("MaxValue"));
}

void C_ScrollBar::setMaxValuePreview(int maxValue)
{
    maxValue_ = maxValue;
    value_ = ClampValue(value_);
    FormatValueTip();
    Redraw();
    emit PropertyChanged(QStringLiteral("MaxValuePreview"));
}

QString C_ScrollBar::Title() const
{
    return label1_->text();
}

void C_ScrollBar::setTitle(const QString& title)
{
    label1_->setText(title);
    CentreTitle();
    Redraw();
    emit PropertyChanged(QStringLiteral("Title"));
}

// The title sizes itself to its caption so that it can stand centred over the track.
void C_ScrollBar::CentreTitle()
{
    label1_->resize(label1_->sizeHint().width(), label1_->height());
    label1_->move(CentrePixels - label1_->width() / 2, label1_->y());
}

bool C_ScrollBar::TitleVisible() const
{
    return !label1_->isHidden();
}

void C_ScrollBar::setTitleVisible(bool visible)
{
    label1_->setVisible(visible);
    Redraw();
    emit PropertyChanged(QStringLiteral("TitleVisible"));
}

void C_ScrollBar::setShowSize(bool large)
{
    showSize_ = large;
    Redraw();
    emit PropertyChanged(QStringLiteral("ShowSize"));
}

QString C_ScrollBar::Text1() const
{
    return label3_->text();
}

void C_ScrollBar::setText1(const QString& text)
{
    SetCaption(label3_, text, QStringLiteral("Text1"));
}

QString C_ScrollBar::Text2() const
{
    return label4_->text();
}

void C_ScrollBar::setText2(const QString& text)
{
    SetCaption(label4_, text, QStringLiteral("Text2"));
}

QString C_ScrollBar::Text3() const
{
    return label5_->text();
}

void C_ScrollBar::setText3(const QString& text)
{
    SetCaption(label5_, text, QStringLiteral("Text3"));
}

void C_ScrollBar::setValueGlobal(bool global)
{
    valueGlobal_ = global;
    emit PropertyChanged(QStringLiteral("ValueGlobal"));
}

void C_ScrollBar::setValueTipType(int type)
{
    valueTipType_ = type;
    FormatValueTip();
    Redraw();
    emit PropertyChanged(QStringLiteral("ValueTipType"));
}

void C_ScrollBar::FormatValueTip()
{
    label2_->setText(ValueTipFormat::Text(valueTipType_, value_, label2_->text()));
}

void C_ScrollBar::ReadProperties(const PropertyBag& bag)
{
    maxValue_ = ReadInt(bag, QStringLiteral("MaxValue"), 10);
    value_ = ClampValue(HalfOf(maxValue_));
    label1_->setText(ReadText(bag, QStringLiteral("Title")));
    CentreTitle();
    label2_->setText(ReadText(bag, QStringLiteral("ValueTip")));
    label3_->setText(ReadText(bag, QStringLiteral("Text1")));
    label4_->setText(ReadText(bag, QStringLiteral("Text2")));
    label5_->setText(ReadText(bag, QStringLiteral("Text3")));
    enabled_ = ReadBoolProperty(bag, QStringLiteral("Enabled"), true);
    showSize_ = ReadBoolProperty(bag, QStringLiteral("ShowSize"), false);
    label1_->setVisible(ReadBoolProperty(bag, QStringLiteral("TitleVisible"), true));
    valueGlobal_ = ReadBoolProperty(bag, QStringLiteral("ValueGlobal"), false);
    valueTipType_ = ReadInt(bag, QStringLiteral("ValueTipType"), 0);
    FormatValueTip();
    // A stored fader was never drawn with the new-instance layout: its track
    // is first drawn, and its erase rectangle made, with the layout it was saved with.
    trackRegion_ = QRegion();
    // The host sizes a control after loading it; the height follows ShowSize.
    ApplySizeRule();
}

void C_ScrollBar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("MaxValue"), maxValue_);
    bag.WriteProperty(QStringLiteral("Title"), Title());
    bag.WriteProperty(QStringLiteral("ValueTip"), ValueTip());
    bag.WriteProperty(QStringLiteral("Text1"), Text1());
    bag.WriteProperty(QStringLiteral("Text2"), Text2());
    bag.WriteProperty(QStringLiteral("Text3"), Text3());
    bag.WriteProperty(QStringLiteral("Enabled"), enabled_);
    bag.WriteProperty(QStringLiteral("ShowSize"), showSize_);
    bag.WriteProperty(QStringLiteral("TitleVisible"), TitleVisible());
    bag.WriteProperty(QStringLiteral("ValueGlobal"), valueGlobal_);
    bag.WriteProperty(QStringLiteral("ValueTipType"), valueTipType_);
}
