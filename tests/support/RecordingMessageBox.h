#pragma once

#include "platform/MessageBox.h"

#include <QString>
#include <QVector>
#include <deque>
#include <functional>

// A message box service that records every box and answers as told.
// Installed for the lifetime of the object.
class RecordingMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString text;
        int style;
        QString title;
    };

    RecordingMessageBox();
    ~RecordingMessageBox() override;

    int Show(const QString& text, int style, const QString& title, QWidget* owner) override;

    // Answers for the next boxes, in order; afterwards Yes/Ok.
    void AnswerNext(int result) { answers_.push_back(result); }
    // Runs while a box is "open", e.g. to check that the window stays enabled.
    std::function<void(const Shown&)> onShow;
    // Keeps each box open for `ms` with the event loop running, as a modal
    // box does: the window's timers go on meanwhile.
    void StayOpenFor(int ms);

    const QVector<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    QVector<Shown> shown_;
    std::deque<int> answers_;
    MessageBoxService* previous_;
};
