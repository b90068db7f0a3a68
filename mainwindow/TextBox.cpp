/*
 * A QLineEdit that centres its text, re-raises textChanged as Change and keeps its text colour as
 * a BGR number. Typed characters go through KeyPress first, where a handler may swap or drop them
 * before the box sees them.
 */
#include "mainwindow/TextBox.h"

#include "platform/VbColor.h"

#include <QKeyEvent>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(true);
    setAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
    setForeColor(0);
}

void TextBox::setForeColor(unsigned int bgr)
{
    foreColor_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Text, VbColor(bgr));
    setPalette(p);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Return and Enter map to 13 and Backspace to 8; text 127, which Delete produces, counts as no
    // character.
    int keyAscii = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        keyAscii = 13;
    else if (event->key() == Qt::Key_Backspace)
        keyAscii = 8;
    else if (!text.isEmpty() && text.at(0).unicode() != 127)
        keyAscii = text.at(0).unicode();
    if (keyAscii == 0) {  // no character: navigation and Delete go to the box
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int typed = keyAscii;
    emit KeyPress(keyAscii);
    // A handler that set KeyAscii to 0 swallows the key.
    if (keyAscii == 0) {
        event->accept();
        return;
    }
    if (keyAscii == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        // A changed code is retyped as a new event carrying the new character, e.g. a handler
        // turning 'a' (97) into 'A' (65) makes the box insert "A".
        QKeyEvent changed(event->type(), 0, event->modifiers(), QString(QChar(keyAscii)));
        QLineEdit::keyPressEvent(&changed);
    }
}
