// The link's loss, behind the message that tells it.
// When the link is lost (the watchdog, or a missing reply outside a probe):
// - it is down before its message shows: not connected, the port closed,
//   keep-alive and watchdog off, and the wait of a command over it ended;
// - the loss gives exactly one message;
// - a command over it returns false at once, whether it waited or paused: it
//   runs the event loop no more, arms no reply timer after a pause cut short,
//   and takes nothing that comes behind the message (a whole reply, or one to
//   a command over a link found again) for its answer.
#include "platform/MessageBox.h"
#include "platform/SerialDevice.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ReceivedBytes.h"

namespace ReceivedBytesTarget {

// Boxes open behind one another at most this deep: behind each a link may
// be found and lost again, deeper than the stack would hold.
constexpr int MaxOpenBoxes = 3;

// The link's loss message opens; the script may go on behind it, as the
// window's timers and the search do behind a modal box.
void ReceivedBytes::Loss(const RecordingMessageBox::Shown& box)
{
    if (!lossDue_)
        std::fprintf(stderr, "a message with no loss behind it: %s\n", qPrintable(box.text));
    FUZZ_REQUIRE(lossDue_);
    lossDue_ = false;
    FUZZ_REQUIRE(box.text == DeviceLink::TimeoutMessage && box.style == MsgBoxStyle::Exclamation);
    // Down before the message: nothing goes out behind it on a dead line.
    FUZZ_REQUIRE(status_ == DeviceLink::DisconnectedText);
    FUZZ_REQUIRE(!link_.Connected && RS232Port::hComPort == SerialDevice::InvalidHandle);
    FUZZ_REQUIRE(!Timer3.Enabled() && !Timer4.Enabled());
    FUZZ_REQUIRE(!link_.Waiting && !TimeOuter.Enabled());  // the wait over the link ended
    // And so did its hold on the window's input, so that the window is
    // free once the box closes, whatever runs behind it.
    FUZZ_REQUIRE(announcedWaits_ == 0);
    model_.waiting = false;
    model_.replyOK = link_.ReplyOK;
    Running* const lost = running_ && !running_->lost ? running_ : nullptr;
    if (lost) {
        lost->lost = true;
        lost->lostInPause = lost->pausing;
        lost->pausing = false;
    }
    if (openBoxes_ < MaxOpenBoxes) {
        ++openBoxes_;
        for (int n = script_->Byte(); n > 0 && !script_->Empty(); --n)
            Step();
        --openBoxes_;
    }
    if (!lost)
        return;
    // Commands over a link found again behind the box set the reply
    // timer's interval; from here on only the lost one could.
    FUZZ_REQUIRE(!TimeOuter.Enabled());
    TimeOuter.setInterval(NeverMs);
    // The lost command ends once the box closes: another turn of its
    // event loop would be a wait or a pause that went on.
    QMetaObject::invokeMethod(
        &lost->turns,
        [] {
            std::fprintf(stderr, "a command went on waiting after its link was lost\n");
            std::abort();
        },
        Qt::QueuedConnection);
}

}  // namespace ReceivedBytesTarget
