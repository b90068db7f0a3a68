/*
 * Constructs the shared control base and sets its window mask from its current size.
 */
#include "controls/common/SkinnedControl.h"

#include <QRegion>

SkinnedControl::SkinnedControl(QWidget* parent) : QWidget(parent) {}

void SkinnedControl::SetWindowRegion()
{
    setMask(QRegion(0, 0, width() + 1, height() + 1));
}
