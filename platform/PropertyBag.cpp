/*
 * Keeps each value in a map for lookup and each name once in a list, in the order it was first
 * written.
 */
#include "platform/PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = values_.constFind(name);
    return it == values_.cend() ? defaultValue : it.value();
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value)
{
    // Rewriting a name keeps its first place.
    if (!values_.contains(name))
        order_.append(name);
    values_.insert(name, value);
}

bool PropertyBag::Contains(const QString& name) const
{
    return values_.contains(name);
}

QStringList PropertyBag::Names() const
{
    return order_;
}
