#pragma once

#include "platform/PropertyBag.h"

#include <QWidget>

// What every control of the kit shares: persisted properties in a bag, the
// announcement of every property change under the property's own name, and
// the rectangular window region. Events come only from user input; a
// property set from code never raises one.
class SkinnedControl : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedControl(QWidget* parent = nullptr);

    // Reads every persisted property with its default; writes every one, defaults included.
    virtual void ReadProperties(const PropertyBag& bag) = 0;
    virtual void WriteProperties(PropertyBag& bag) const = 0;

    // The extender property `Tag`: free text the host keeps with the control.
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

signals:
    void PropertyChanged(const QString& name);

protected:
    // Hands the window a rectangle one pixel wider and taller than its inside.
    void SetWindowRegion();

private:
    QString tag_;
};
