// The commands, their waits and the pause before a zero value, and the
// timers' ticks that a wait and the link's upkeep hang on.
// A command sent while another waits sends nothing, changes nothing and
// returns false at once; an accepted one writes its one frame and returns
// whether its reply came, with no reply timer running during its pause. A
// keep-alive tick while the link is up writes the sync byte and arms the
// watchdog.
#include "platform/SerialDevice.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ReceivedBytes.h"

#include <fcntl.h>
#include <tuple>
#include <utility>

namespace ReceivedBytesTarget {

void ReceivedBytes::Command(const CommandSpec& c)
{
    if (link_.Waiting) {
        Refused(c);
        return;
    }
    // While a command runs over a link that is up, the window holds its
    // input; the search probes only while no link is up.
    if ((running_ && !running_->lost) || (c.quiet && link_.Connected))
        return;
    Open(c.quiet);
    link_.Log.CommLogShown = c.logShown;
    framesBefore_ = line_.frames.size();
    frame_ = QByteArray(6, '\0');
    frame_[0] = char(FrameHeader);
    frame_[1] = char(c.operation);
    frame_[2] = char(c.group);
    frame_[5] = char(c.value);
    model_.Arm(c.mode, c.replyLen);
    realTimeOut_ = false;
    // Left as it is unless the link arms the timer, which sets its interval.
    FUZZ_REQUIRE(!TimeOuter.Enabled());
    TimeOuter.setInterval(NeverMs);
    Running command(c.quiet, c.value == 0 && c.pauseIfZero);
    Running* const outer = std::exchange(running_, &command);
    idleClockReads_ = 0;
    NextTurn(command);

    const bool answered =
        link_.SendCommand(c.mode, c.replyLen, c.operation, c.group, 0, 0, c.value, c.pauseIfZero);
    running_ = outer;
    FUZZ_REQUIRE(command.started || realTimeOut_);  // an accepted command waits for its reply
    FUZZ_REQUIRE(!link_.Waiting && !TimeOuter.Enabled());
    FUZZ_REQUIRE(!lossDue_);  // a missing reply was told
    if (command.lost) {
        FUZZ_REQUIRE(!answered);
        if (command.lostInPause)
            FUZZ_REQUIRE(TimeOuter.Interval() == NeverMs);  // no reply timer was armed
    } else {
        FUZZ_REQUIRE(answered == model_.replyOK);
    }
    if (c.quiet) {  // the search goes on to the next port
        link_.QuietMode = false;
        RS232Port::CloseComPort();
    }
}

// The port a command goes out on: a probe's while no link is up, or that
// of the link, found first if it is down.
void ReceivedBytes::Open(bool quiet)
{
    if (RS232Port::hComPort == SerialDevice::InvalidHandle)
        RS232Port::hComPort = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    FUZZ_REQUIRE(RS232Port::hComPort != SerialDevice::InvalidHandle);
    link_.QuietMode = quiet;
    if (!quiet && !link_.Connected) {
        link_.Connected = true;
        Timer3.setEnabled(true);
    }
}

void ReceivedBytes::NextTurn(Running& command)
{
    QMetaObject::invokeMethod(&command.turns, [this, &command] { InFlight(command); }, Qt::QueuedConnection);
}

// A turn of the command's own event loop, in its wait or its pause: the
// script goes on inside it until the reply is in, the pause's time has
// run out or the link is lost; once the script ends, time runs out.
void ReceivedBytes::InFlight(Running& command)
{
    idleClockReads_ = 0;
    if (!command.started) {
        command.started = true;
        FUZZ_REQUIRE(!tryingRefused_);  // a refused command went on to wait
        FUZZ_REQUIRE(line_.frames.size() == framesBefore_ + 1);
        if (line_.frames.back() != frame_)
            std::fprintf(stderr, "frame written: %s, expected %s\n", Hex(line_.frames.back()).constData(),
                         Hex(frame_).constData());
        FUZZ_REQUIRE(line_.frames.back() == frame_);
        FUZZ_REQUIRE(link_.ReplyMode == model_.replyMode && link_.ReplyLen == model_.replyLen);
        FUZZ_REQUIRE(link_.RxIndex == 0 && !link_.ReplyOK);
        FUZZ_REQUIRE(link_.DataBuf == model_.dataBuf);
        // The pause takes its start from the clock after this turn; its
        // time may pass from the next one on.
        if (command.pausing) {
            NextTurn(command);
            return;
        }
    }
    while (!script_->Empty() && !command.lost && !command.pauseOver && (command.pausing || link_.Waiting)) {
        if (command.pausing)
            FUZZ_REQUIRE(!TimeOuter.Enabled());  // no reply timer runs during the pause
        Step();
    }
    if (command.lost)
        return;
    if (command.pausing)  // the script has ended
        EndPause(command);
    if (command.pauseOver) {
        // The pause sees its time is up after this turn; the wait, if
        // there is one, goes on in the next.
        command.pauseOver = false;
        NextTurn(command);
        return;
    }
    if (link_.Waiting) {  // the script has ended
        FUZZ_REQUIRE(TimeOuter.Enabled());  // or the wait would never end
        FireTimeOut();
    }
}

void ReceivedBytes::EndPause(Running& command)
{
    now_ += std::chrono::milliseconds(DeviceLink::ZeroValuePauseMs);
    command.pausing = false;
    command.pauseOver = true;
}

void ReceivedBytes::Refused(const CommandSpec& c)
{
    const auto record = [this] {
        return std::make_tuple(link_.ReplyMode, link_.ReplyLen, link_.RxIndex, link_.Waiting, link_.ReplyOK,
                               link_.SendBuf, link_.DataBuf, link_.Log.CommLogText);
    };
    const auto before = record();
    const size_t frames = line_.frames.size();
    tryingRefused_ = true;
    // Runs only if the refused command goes on to wait, and stops it then.
    QObject turns;
    QMetaObject::invokeMethod(&turns, [this] { FUZZ_REQUIRE(!tryingRefused_); }, Qt::QueuedConnection);
    const bool sent = link_.SendCommand(c.mode, c.replyLen, c.operation, c.group, 0, 0, c.value, c.pauseIfZero);
    tryingRefused_ = false;
    FUZZ_REQUIRE(!sent);
    FUZZ_REQUIRE(line_.frames.size() == frames);  // no frame written
    FUZZ_REQUIRE(record() == before);
}

// The reply timer's tick, if it runs.
void ReceivedBytes::FireTimeOut()
{
    if (!TimeOuter.Enabled())
        return;
    firingByHand_ = true;
    emit TimeOuter.Timer();
    firingByHand_ = false;
    FUZZ_REQUIRE(!link_.Waiting && !link_.ReplyOK);
}

// The keep-alive's tick, if it runs.
void ReceivedBytes::KeepAlive()
{
    if (!Timer3.Enabled())
        return;
    const size_t writes = line_.frames.size();
    const bool up = link_.Connected;
    emit Timer3.Timer();
    FUZZ_REQUIRE(line_.frames.size() == writes + (up ? 1 : 0));
    if (up)
        FUZZ_REQUIRE(line_.frames.back() == QByteArray(1, char(SyncByte)) && Timer4.Enabled());
}

}  // namespace ReceivedBytesTarget
