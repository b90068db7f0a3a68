#pragma once

#include "controls/common/FaceStack.h"
#include "controls/common/SkinnedControl.h"

#include <QColor>

// A control that shows one of its stacked face pictures, chosen by its own
// fields. Its outer size follows a size rule in twips: Qt clamps every size a
// host asks for at once, visible or not, and each resize hands the window a
// fresh region.
class PictureControl : public SkinnedControl {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);

    static constexpr int AnySize = 1'000'000;  // a size rule's "no bound", in twips

    // The face shown now (-1 before the first ShowState) and how many are shown.
    int VisibleFace() const { return faces_.Visible(); }
    int VisibleFaceCount() const { return faces_.VisibleCount(); }

signals:
    // A left press and release inside the control; the control's fields stay
    // as they are, what a click means is the host's business.
    void Click();

protected:
    // The outer sizes a host may give, in twips; a requested size is bounded
    // by Maximum, then raised to Minimum.
    struct SizeRule {
        QSize minimum;
        QSize maximum;
    };
    static SizeRule Fixed(const QSize& twips) { return {twips, twips}; }

    virtual SizeRule SizeRuleTwips() const = 0;
    // The face the control's fields select.
    virtual int SelectedFace() const = 0;

    // Makes exactly the selected face visible; safe to call at any time.
    void ShowState();
    // Applies the size rule again (after a field that the rule depends on changed).
    void ApplySizeRule();

    // A face's size in twips.
    QSize FaceTwips(int index) const;
    void SetBackColor(const QColor& color) { backColor_ = color; }

    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double-click is no new press: one click, one toggle.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    FaceStack faces_;

private:
    QColor backColor_;
    bool pressed_ = false;
};
