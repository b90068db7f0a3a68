#pragma once

#include <QString>

// Text from outside (a line of a file, a file name) as it may be shown in a
// message box: characters that would break the box's lines, turn its text
// around or show as nothing are written out as codes, and a text longer than
// `maxLength` (when given) is cut and ends in "…".
QString PrintableText(const QString& text, qsizetype maxLength = -1);
