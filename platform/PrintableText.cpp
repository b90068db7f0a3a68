#include "platform/PrintableText.h"

namespace {

// Whether a character would break the box's lines, turn its text around, or
// show as nothing.
bool ShownAsCode(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Code(char32_t c)
{
    const auto hex = [c](const char* prefix, int digits) {
        return QLatin1String(prefix) + QString::number(c, 16).toUpper().rightJustified(digits, u'0');
    };
    return c < 0x100 ? hex("\\x", 2) : c < 0x10000 ? hex("\\u", 4) : hex("\\U", 8);
}

}  // namespace

QString PrintableText(const QString& text, qsizetype maxLength)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the Basic Multilingual Plane is one character,
        // stored as a pair of halves.
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        const QString piece = ShownAsCode(c) ? Code(c) : text.mid(i, length);
        if (maxLength >= 0 && shown.size() + piece.size() > maxLength)
            return shown + QChar(0x2026);  // …
        shown += piece;
        i += length - 1;
    }
    return shown;
}
