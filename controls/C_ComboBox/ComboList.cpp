/*
 * Shows a combo box's rows in a frameless, always-on-top tool window that takes neither focus nor
 * activation, so the owning control keeps the keyboard. Rows get a fixed height in twips. RowAt
 * turns a pointer y back into a row using that height and the scroll position, and Track selects
 * that row on each move and press. A press raises Pressed, while release and double-click do
 * nothing.
 */
#include "controls/C_ComboBox/ComboList.h"

#include "platform/Conversions.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

ComboList::ComboList(QWidget* owner) : QListWidget(owner)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);
    // Mouse tracking on the viewport lets moves without a button reach mouseMoveEvent, so the row
    // under the pointer is highlighted as it passes.
    viewport()->setMouseTracking(true);

    QFont rows(QStringLiteral("Liberation Sans"));
    rows.setPointSizeF(9);
    rows.setBold(true);
    setFont(rows);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, VbColor(0x2B2B2A));
    colours.setColor(QPalette::Text, VbColor(0x80FFFF));
    colours.setColor(QPalette::Highlight, VbColor(0x2099FF));
    colours.setColor(QPalette::HighlightedText, VbColor(0x000000));
    setPalette(colours);
}

void ComboList::AddRow(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    // The height is the same twips RowAt divides by: at 9 points that is 180 twips per row.
    item->setSizeHint(QSize(1, Twips::ToPixels(RowHeightTwips())));
    addItem(item);
}

int ComboList::RowHeightTwips() const
{
    return static_cast<int>(RoundHalfEven(font().pointSizeF() * 20));
}

int ComboList::RowAt(int y) const
{
    const int yTwips = Twips::FromPixels(y);
    // In per-item scroll mode the scroll bar's value counts rows, so it is added as whole rows:
    // 400 twips down with 3 rows scrolled off gives 400 / 180 = 2, so row 5.
    return yTwips / RowHeightTwips() + verticalScrollBar()->value();
}

void ComboList::Track(int y)
{
    const int row = RowAt(y);
    if (row < count())
        setCurrentRow(row);
}

void ComboList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    QPainter rim(viewport());
    rim.setPen(VbColor(0x1060C0));
    rim.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void ComboList::mouseMoveEvent(QMouseEvent* event)
{
    Track(event->position().toPoint().y());
}

void ComboList::mousePressEvent(QMouseEvent* event)
{
    // As a list box does, the press itself selects the row under it.
    Track(event->position().toPoint().y());
    emit Pressed();
}

void ComboList::mouseReleaseEvent(QMouseEvent*) {}

void ComboList::mouseDoubleClickEvent(QMouseEvent*) {}
