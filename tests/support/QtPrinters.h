/*
 * GoogleTest calls these PrintTo overloads by argument type when an assertion fails, printing
 * texts quoted, lists in braces, points as pairs and file failures by kind and errno.
 */
#pragma once

#include "platform/FileFailure.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output in GoogleTest for Qt's text types and the
// platform's file failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    // A comma goes before every item but the first.
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << "}";
}

inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const FileFailure& failure, std::ostream* os)
{
    *os << "failure kind " << failure.kind << ", errno " << failure.error;
}
