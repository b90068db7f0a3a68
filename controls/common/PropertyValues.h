#pragma once

#include "platform/PropertyBag.h"

// Typed reads of stored design-time settings. A stored value that is not a
// number where one is expected raises a type mismatch; one that does not fit
// the field raises an overflow (RuntimeError).
unsigned char ReadByteProperty(const PropertyBag& bag, const QString& name, unsigned char defaultValue);
bool ReadBoolProperty(const PropertyBag& bag, const QString& name, bool defaultValue);
