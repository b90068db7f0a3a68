#include "controls/common/PropertyValues.h"

#include "platform/RuntimeError.h"

unsigned char ReadByteProperty(const PropertyBag& bag, const QString& name, unsigned char defaultValue)
{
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

bool ReadBoolProperty(const PropertyBag& bag, const QString& name, bool defaultValue)
{
    return bag.ReadProperty(name, defaultValue).toBool();
}
