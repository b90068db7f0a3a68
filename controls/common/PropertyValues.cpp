/*
 * Reads typed values from a property bag and checks face indexes. A failed check throws
 * RuntimeError naming the property and the bad value.
 */
#include "controls/common/PropertyValues.h"

#include "platform/RuntimeError.h"

unsigned char ReadByteProperty(const PropertyBag& bag, const QString& name, unsigned char defaultValue)
{
    // The default goes in as an int, so a missing setting passes the same number checks as a
    // stored one.
    const QVariant stored = bag.ReadProperty(name, int(defaultValue));
    bool ok = false;
    const qlonglong number = stored.toLongLong(&ok);
    if (!ok)
        throw RuntimeError(RuntimeError::TypeMismatch,
                           "property " + name.toStdString() + " is not a number: " + stored.toString().toStdString());
    if (number < 0 || number > 255)
        throw RuntimeError(RuntimeError::Overflow,
                           "property " + name.toStdString() + " = " + std::to_string(number) + " does not fit in a byte");
    return static_cast<unsigned char>(number);
}

unsigned char CheckedFaceIndex(long value, int count, const QString& name)
{
    const unsigned char index = CByte(value);
    // The byte is compared with the count, so a count of 0 rejects every index.
    if (index >= count)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange,
                           name.toStdString() + " " + std::to_string(index) + " has no pictures (0 to " +
                               std::to_string(count - 1) + ")");
    return index;
}

bool ReadBoolProperty(const PropertyBag& bag, const QString& name, bool defaultValue)
{
    return bag.ReadProperty(name, defaultValue).toBool();
}
