#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The design-time settings of one control, as a form designer stores them:
// read with a default, written always.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    void WriteProperty(const QString& name, const QVariant& value);

    bool Contains(const QString& name) const;
    QStringList Names() const;  // in the order they were first written
    bool IsEmpty() const { return order_.isEmpty(); }

private:
    QMap<QString, QVariant> values_;
    QStringList order_;
};
