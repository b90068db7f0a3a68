/*
 * Stands in for the message box service while it lives; each box is recorded, handed to onShow,
 * then answered from the queue.
 */
#include "support/RecordingMessageBox.h"

#include "support/EventLoop.h"

#include <QStringList>

RecordingMessageBox::RecordingMessageBox() : previous_(InstallMessageBoxService(this)) {}

RecordingMessageBox::~RecordingMessageBox()
{
    InstallMessageBoxService(previous_);
}

int RecordingMessageBox::Show(const QString& text, int style, const QString& title, QWidget*)
{
    shown_.append({text, style, title});
    if (onShow)
        onShow(shown_.back());
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no queued answer, a box whose style, masked to its low four bits, is YesNo gets Yes,
    // and any other gets Ok.
    return (style & 0x0F) == MsgBoxStyle::YesNo ? MsgBoxResult::Yes : MsgBoxResult::Ok;
}

QStringList RecordingMessageBox::texts() const
{
    QStringList out;
    for (const Shown& s : shown_)
        out << s.text;
    return out;
}

void RecordingMessageBox::StayOpenFor(int ms)
{
    onShow = [ms](const Shown&) { RunEventsFor(ms); };
}
