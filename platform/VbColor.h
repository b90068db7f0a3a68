#pragma once

#include <QColor>

// Colours are stored as 24-bit values with red in the low byte (&HBBGGRR).
inline QColor VbColor(unsigned int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
