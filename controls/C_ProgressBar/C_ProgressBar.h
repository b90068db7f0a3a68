#pragma once

#include "controls/common/SkinnedControl.h"

#include <QColor>

class QPainter;

// A framed percentage bar: a red-to-blue ramp spanning the whole bar, shown
// from the left up to the percentage, light grey beyond it, and the
// percentage printed in bold. It draws itself in pixels, takes any size and
// keeps no settings.
class C_ProgressBar : public SkinnedControl {
    Q_OBJECT
public:
    explicit C_ProgressBar(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // 0..100; out of 0..255 is an overflow and nothing is stored. Above 100
    // the bar shows full and prints the number as given.
    void setValue(int percent);

    void ReadProperties(const PropertyBag&) override {}
    void WriteProperties(PropertyBag&) const override {}

    // The surface's colours: text, and the columns neither the ramp nor the grey run paint.
    static constexpr unsigned ForeColor = 0x000000;
    static constexpr unsigned BackColor = 0xC0C0C0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawBar(QPainter& painter) const;
    static void DrawGradient(QPainter& painter, long startColor, long endColor, long left, long top, long width,
                             long bottom, long fillEnd);

    unsigned char value_ = 0;
};
