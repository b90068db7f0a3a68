#pragma once

// Whatever the processor sends, in whatever chunks and at whatever moment,
// the receive poll sorts it the way the protocol says, while commands go out
// and wait for their replies and the link may be lost under them. The input
// is a script (ReceivedBytesScript.h): bytes arrive on the line, the poll
// runs, commands are sent (acknowledge or data mode, any reply length,
// probing or not, with the log window open or closed, a zero value with its
// pause), the reply timer runs out, the keep-alive ticks, the watchdog runs
// out, and a message box stays open for some of it. The line is played by
// the target through the port's line seam, so the real poll, the real
// SendCommand and the real frame writes run; the timers fire and a pause
// ends when the script says, so a run takes no real time.
// Only what is written while a port is open reaches the processor.
//
// One class, its code split by subject; each file says what it checks.
#include "link/DeviceLink.h"
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/FormTimer.h"
#include "platform/Program.h"
#include "support/RecordingMessageBox.h"
#include "tests/fuzz/ReceivedBytesModel.h"
#include "tests/fuzz/ReceivedBytesScript.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ReceivedBytesTarget {

using namespace Protocol;
using namespace ReceivedBytesModel;

// The timers the script fires by hand do not tick on their own; the reply
// timer gets its interval from the link, but a wait ends long before it.
constexpr int NeverMs = 24 * 60 * 60 * 1000;

inline QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

// A command from its SendCommand call to its return.
struct Running {
    Running(bool quiet, bool pausing) : quiet(quiet), pausing(pausing) {}
    const bool quiet;
    bool pausing;            // in the pause before its zero value, as far as the script has run
    bool pauseOver = false;  // the pause's time ran out in this turn of its event loop
    bool started = false;    // its event loop took its first turn
    bool lost = false;       // its link went down under it
    bool lostInPause = false;
    QObject turns;  // receives the turns of its event loop, which go with it
};

class ReceivedBytes {
public:
    ReceivedBytes();
    ~ReceivedBytes();

    void Run(const uint8_t* data, size_t size);

private:
    // The run of a script: ReceivedBytes_fuzz.cpp.
    void Step();

    // The bytes that arrive and the poll: ReceivedBytes_Poll.cpp.
    void Arrive(const QByteArray& chunk);
    void Poll();
    void DumpPoll() const;

    // The commands, their waits and pauses, the timers' ticks: ReceivedBytes_Commands.cpp.
    void Command(const CommandSpec& c);
    void Open(bool quiet);
    void NextTurn(Running& command);
    void InFlight(Running& command);
    void EndPause(Running& command);
    void Refused(const CommandSpec& c);
    void FireTimeOut();
    void KeepAlive();

    // The link's loss: ReceivedBytes_Loss.cpp.
    void Loss(const RecordingMessageBox::Shown& box);

    // The window's timers as the link is given them; only the script sets
    // them off.
    FormTimer Timer2{0, true};
    FormTimer TimeOuter{NeverMs, false};
    FormTimer Timer3{NeverMs, false};
    FormTimer Timer4{NeverMs, false};
    FormTimer CommConnect{NeverMs, false};

    RecordingMessageBox boxes_;
    ScriptedLine line_;
    RS232Port::Line* previousLine_ = nullptr;
    Program::ClockHandler previousClock_;
    DeviceLink link_{{Timer2, TimeOuter, Timer3, Timer4, CommConnect}};
    Model model_;
    std::unique_ptr<Script> script_;
    QByteArray lastChunk_;
    QString status_;
    Running* running_ = nullptr;  // the innermost command under way
    Program::Clock::time_point now_;
    int idleClockReads_ = 0;
    int arrived_ = 0;
    int keyResets_ = 0;
    int announcedWaits_ = 0;
    int openBoxes_ = 0;
    bool lossDue_ = false;  // the link goes down, and its message is yet to come
    bool tryingRefused_ = false;
    bool firingByHand_ = false;
    bool realTimeOut_ = false;
    size_t framesBefore_ = 0;
    QByteArray frame_;
};

}  // namespace ReceivedBytesTarget
