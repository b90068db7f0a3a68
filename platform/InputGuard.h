#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Keeps operator input away from one top-level window while it is active:
// presses, double-clicks, the wheel and keys aimed at any widget of that
// window are dropped, and so is the release of a press it dropped. Other
// releases and moves still pass, so that a drag in progress ends cleanly, and
// timers and painting go on. Other windows (a message box, the log window)
// are not affected. The window may name input of its own that can start
// nothing the guard is there to hold; that passes.
class InputGuard : public QObject {
    Q_OBJECT
public:
    explicit InputGuard(QObject* parent = nullptr);
    ~InputGuard() override;

    void setWindow(QWidget* window);
    QWidget* window() const { return window_; }

    // Asked for each held press or key with the widget it is aimed at; true lets it through.
    using Passage = std::function<bool(QWidget* target, QEvent* event)>;
    void setPassage(Passage passage) { passage_ = std::move(passage); }

    // Activations nest; the guard holds until the last one is released, and
    // then the releases of the presses it dropped.
    void setActive(bool on);
    bool isActive() const { return depth_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when `event`, a release or a press, ends a press the guard dropped.
    bool EndsHeldPress(QEvent* event);

    QPointer<QWidget> window_;
    Passage passage_;
    Qt::MouseButtons heldButtons_;
    int depth_ = 0;
};
