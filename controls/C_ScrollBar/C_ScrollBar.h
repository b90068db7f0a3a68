#pragma once

#include "controls/common/SkinnedControl.h"

#include <QRegion>

class QLabel;
class QPainter;

// The vertical fader of the panel. It draws its tick track and thumb itself,
// in pixels; the value runs from 0 (thumb at the bottom) to MaxValue (top).
// The user moves it by dragging the thumb, or with the Up and Down arrows
// while the pointer rests on the thumb; each such change raises Scroll. A
// value set from code never raises Scroll.
class C_ScrollBar : public SkinnedControl {
    Q_OBJECT
public:
    // Travel of the thumb centre, and the fixed origin of the track.
    static constexpr int SmallTravel = 58;
    static constexpr int LargeTravel = 69;
    static constexpr int TrackLeftPixels = 35;
    static constexpr int TrackTopPixels = 28;
    // The title, the value box and the thumb stand centred on this x.
    static constexpr int CentrePixels = 51;
    // Heights forced on the control, in twips, by ShowSize.
    static constexpr int SmallHeightTwips = 1500;
    static constexpr int LargeHeightTwips = 1660;

    explicit C_ScrollBar(QWidget* parent = nullptr);

    // The fader's own input switch. False stops pointer and keys but does not
    // change the looks (unlike QWidget::setEnabled, which would grey it).
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    int Value() const { return value_; }
    void setValue(int value);

    QString ValueTip() const;
    void setValueTip(const QString& text);

    // Setting MaxValue puts the value at half the range; the preview keeps the
    // value where it fits.
    int MaxValue() const { return maxValue_; }
    void setMaxValue(int maxValue);
    void setMaxValuePreview(int maxValue);

    QString Title() const;
    void setTitle(const QString& title);

    bool TitleVisible() const;
    void setTitleVisible(bool visible);

    bool ShowSize() const { return showSize_; }
    void setShowSize(bool large);

    QString Text1() const;
    void setText1(const QString& text);
    QString Text2() const;
    void setText2(const QString& text);
    QString Text3() const;
    void setText3(const QString& text);

    bool ValueGlobal() const { return valueGlobal_; }
    void setValueGlobal(bool global);

    int ValueTipType() const { return valueTipType_; }
    void setValueTipType(int type);

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // State the input follows, as the last redraw left it.
    int ThumbY() const { return thumbY_; }
    float PixelsPerStep() const { return pixelsPerStep_; }
    int LastScrollValue() const { return lastScrollValue_; }
    bool Dragging() const { return dragging_; }
    bool MouseOver() const { return mouseOver_; }
    bool KeyArmed() const { return keyArmed_; }
    QRegion TrackRegion() const { return trackRegion_; }

signals:
    // The user changed Value by drag or arrow key.
    void Scroll();
    // The pointer came onto the thumb.
    void MouseIn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Model (C_ScrollBar.cpp)
    void FormatValueTip();
    void SetCaption(QLabel* label, const QString& text, const QString& property);
    void CentreTitle();
    int ClampValue(long value) const;
    int Travel() const { return showSize_ ? LargeTravel : SmallTravel; }

    // Input (C_ScrollBarInput.cpp)
    bool InHoverBox(const QPointF& pos) const;
    bool InDragBand(const QPointF& pos) const;
    void EnterHover();
    void LeaveHover();
    void DragTo(double y);
    void MoveCursorToThumb();

    // Drawing (C_ScrollBarDrawing.cpp)
    void CreateLabels();
    void ApplySizeRule();
    void Redraw();
    void UpdateTrackGeometry();
    void Paint(QPainter& painter) const;

    QLabel* label1_ = nullptr;  // title
    QLabel* label2_ = nullptr;  // value box
    QLabel* label3_ = nullptr;  // top scale text
    QLabel* label4_ = nullptr;  // middle scale text
    QLabel* label5_ = nullptr;  // bottom scale text

    int value_ = 0;
    int maxValue_ = 10;
    int lastScrollValue_ = 0;
    int thumbY_ = 0;
    int trackLeft_ = 0;
    int trackTop_ = 0;
    float pixelsPerStep_ = 0;
    bool dragging_ = false;
    bool enabled_ = true;
    bool mouseOver_ = false;
    bool keyArmed_ = false;
    bool showSize_ = false;
    bool valueGlobal_ = false;
    int valueTipType_ = 0;
    QString hoverMarker_;  // "In" while the pointer is on the thumb
    QRegion trackRegion_;  // made by the first redraw, kept for life
};
