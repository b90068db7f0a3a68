#pragma once

#include "platform/PropertyBag.h"

// Typed reads of stored design-time settings. A stored value that is not a
// number where one is expected raises a type mismatch; one that does not fit
// the field raises an overflow (RuntimeError).
unsigned char ReadByteProperty(const PropertyBag& bag, const QString& name, unsigned char defaultValue);
bool ReadBoolProperty(const PropertyBag& bag, const QString& name, bool defaultValue);

// A byte-sized index into a control's pictures: out of 0..255 is an overflow,
// an index with no picture (`count` or more) a subscript error. Refusing it
// at once keeps the control whole instead of failing at its next redraw.
unsigned char CheckedFaceIndex(long value, int count, const QString& name);
