#pragma once

#include <QListWidget>

// The drop-down part of C_ComboBox: a list box living in its own top-level
// tool window, owned by the control, so that it can reach beyond the main
// window. It never takes the focus, so the control keeps it while a row is
// pressed. Rows are laid out at the height the hot tracking counts with.
class ComboList : public QListWidget {
    Q_OBJECT
public:
    explicit ComboList(QWidget* owner);

    void AddRow(const QString& text);

    // Twips per row: the font's size in points times twenty.
    int RowHeightTwips() const;
    // The row under a pointer `y` pixels below the list's top, counted from
    // the first row, whether or not such a row exists.
    int RowAt(int y) const;

signals:
    // A press anywhere on the list, after the row under it (if any) is selected.
    void Pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Track(int y);
};
