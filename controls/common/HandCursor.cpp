/*
 * Builds the hand cursor on first use, or Qt's pointing hand when the skin picture fails to load.
 */
#include "controls/common/HandCursor.h"

#include <QPixmap>

const QCursor& HandCursor()
{
    static const QCursor cursor = [] {
        const QPixmap picture(QStringLiteral(":/skin/cursor/hand.png"));
        return picture.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(picture, 5, 0);
    }();
    return cursor;
}
