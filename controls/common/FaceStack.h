#pragma once

#include <QPixmap>
#include <QVector>

class QLabel;
class QWidget;

// The face pictures of a picture control, stacked at (0, 0) of their owner
// with exactly one of them visible.
class FaceStack {
public:
    explicit FaceStack(QWidget* owner);

    // Adds a face from a skin picture; returns its index.
    int Add(const QString& resource);
    int Count() const { return faces_.size(); }
    QSize FaceSize(int index) const;

    // Hides every face, then shows face `index` (the only place visibility changes).
    void Show(int index);
    int Visible() const;  // -1 when none is
    int VisibleCount() const;
    const QLabel* Face(int index) const { return faces_.at(index); }

private:
    QWidget* owner_;
    QVector<QLabel*> faces_;
};
