#pragma once

#include <QLineEdit>

// A text box that raises KeyPress with the typed character's code before it
// reaches the box: the handler may change KeyAscii, and 0 discards the key.
// Keys that type no character (arrows, Delete) go to the box unseen.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setForeColor(unsigned int bgr);
    unsigned int ForeColor() const { return foreColor_; }

signals:
    void KeyPress(int& KeyAscii);
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    unsigned int foreColor_ = 0;
};
