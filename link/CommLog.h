#pragma once

#include <QString>

// The traffic log: one text for the whole run, shared by the link that writes
// entries and the log window that shows them. Entries are kept only while the
// log window is open.
class CommLog {
public:
    QString CommLogText;
    bool CommLogShown = false;

    // Appends a line with `entry` while the log window is open.
    void Append(const QString& entry)
    {
        if (CommLogShown)
            CommLogText += QStringLiteral("\r\n") + entry;
    }

    // Two upper-case hexadecimal digits.
    static QString Hex(unsigned char byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); }
};
