#pragma once

#include "platform/PropertyBag.h"

#include <QMap>
#include <QString>

// The design-time settings of one layout of a window, as the form designer
// stores them: one property bag per control, read from the layout's data file.
//
// The file is line based: "[Name]" or "[Name(index)]" opens a control's
// section, "Key = value" sets a property. A value in double quotes is text
// (kept exactly, blanks included); any other value is a number if it reads as
// one, else text. Lines starting with ";" are comments.
class DesignData {
public:
    static DesignData FromText(const QString& text);
    // Reads a layout file (a resource such as ":/layouts/..." or a path); a
    // missing or malformed file throws std::runtime_error naming the fault.
    static DesignData Load(const QString& fileName);

    bool Has(const QString& control) const { return bags_.contains(control); }
    // The bag of `control` ("Label4", "C_ScrollBar4(2)"); empty if absent.
    PropertyBag Bag(const QString& control) const { return bags_.value(control); }
    static QString Item(const QString& array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

private:
    QMap<QString, PropertyBag> bags_;
};
