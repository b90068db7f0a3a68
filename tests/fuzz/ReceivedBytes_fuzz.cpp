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
// ends when the script says, so a run takes no real time. After every poll:
// - it took exactly the waiting bytes it may (at most 100) and left the rest
//   queued, in order, and switched itself back on;
// - the reply index stays inside the data buffer;
// - the reply record and the data buffer are what the model of the sorting
//   (ReceivedBytesModel.h) says: no reply completes before the bytes that
//   hold it are in, nor fails to complete once they are;
// - 0xFE and 0xFC never land in the data buffer or complete a reply; 0xFE
//   resets the key once each, 0xFC disarms the watchdog;
// - with the log window open, each byte taken is logged, in order.
// A command sent while another waits sends nothing, changes nothing and
// returns false at once; an accepted one writes its one frame and returns
// whether its reply came, with no reply timer running during its pause. A
// keep-alive tick while the link is up writes the sync byte and arms the
// watchdog. When the link is lost (the watchdog, or a missing reply outside
// a probe):
// - it is down before its message shows: not connected, the port closed,
//   keep-alive and watchdog off, and the wait of a command over it ended;
// - the loss gives exactly one message;
// - a command over it returns false at once, whether it waited or paused: it
//   runs the event loop no more, arms no reply timer after a pause cut short,
//   and takes nothing that comes behind the message (a whole reply, or one to
//   a command over a link found again) for its answer.
// Only what is written while a port is open reaches the processor.
#include "link/DeviceLink.h"
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/FormTimer.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/SerialDevice.h"
#include "support/RecordingMessageBox.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ReceivedBytesModel.h"
#include "tests/fuzz/ReceivedBytesScript.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <tuple>
#include <utility>

namespace {

using namespace Protocol;
using namespace ReceivedBytesModel;

// Bytes that may arrive in one run: enough to wrap the data buffer a few
// times, few enough to keep a run short.
constexpr int MaxArrivingBytes = 32768;
// The timers the script fires by hand do not tick on their own; the reply
// timer gets its interval from the link, but a wait ends long before it.
constexpr int NeverMs = 24 * 60 * 60 * 1000;
// Boxes open behind one another at most this deep: behind each a link may
// be found and lost again, deeper than the stack would hold.
constexpr int MaxOpenBoxes = 3;
// Reads of the clock by a pause that nothing ends: far more than a pause
// the script ends takes, far fewer than a hung run.
constexpr int MaxIdleClockReads = 100;

// A failed check of a poll shows what the poll took and both records first.
#define POLL_REQUIRE(condition)  \
    do {                         \
        if (!(condition))        \
            DumpPoll();          \
        FUZZ_REQUIRE(condition); \
    } while (0)

QByteArray Hex(const QByteArray& bytes)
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
    ReceivedBytes()
    {
        previousLine_ = RS232Port::SetLine(&line_);
        previousClock_ = Program::SetClockHandler([this] {
            FUZZ_REQUIRE(++idleClockReads_ < MaxIdleClockReads);  // a pause that nothing ends
            return now_;
        });
        QObject::connect(&link_, &DeviceLink::KeyToNeutral, [this] { ++keyResets_; });
        QObject::connect(&link_, &DeviceLink::StatusText, [this](const QString& text) { status_ = text; });
        // The window holds its input exactly while a wait is announced.
        QObject::connect(&link_, &DeviceLink::WaitsForReply, [this](bool on) {
            FUZZ_REQUIRE(on || announcedWaits_ > 0);
            announcedWaits_ += on ? 1 : -1;
        });
        // After the link's own handler: whoever set the timer off, by hand or
        // (on a machine so slow that a wait took its full interval) the clock.
        QObject::connect(&TimeOuter, &FormTimer::Timer, [this] {
            model_.waiting = false;
            model_.replyOK = false;
            // Outside a probe a missing reply takes the link down.
            lossDue_ = lossDue_ || (running_ && !running_->quiet && !running_->lost);
            if (!firingByHand_)
                realTimeOut_ = true;
        });
        boxes_.onShow = [this](const RecordingMessageBox::Shown& box) { Loss(box); };
    }
    ~ReceivedBytes()
    {
        Program::SetClockHandler(std::move(previousClock_));
        RS232Port::SetLine(previousLine_);
    }

    void Run(const uint8_t* data, size_t size)
    {
        script_ = std::make_unique<Script>(data, size);
        arrived_ = 0;
        keyResets_ = 0;
        RS232Port::CloseComPort();
        link_.Connected = false;
        link_.QuietMode = false;
        Timer3.setEnabled(false);
        Timer4.setEnabled(false);
        link_.Log.CommLogShown = false;
        link_.ReplyMode = AcknowledgeReply;
        link_.ReplyLen = 0;
        link_.RxIndex = 0;
        link_.Waiting = false;
        link_.ReplyOK = false;
        link_.DataBuf.fill(0);
        model_ = Model{};
        lossDue_ = false;

        while (!script_->Empty())
            Step();
        FUZZ_REQUIRE(!lossDue_);

        // What the run allocated goes with it: libFuzzer takes memory still
        // held after a run for a leak and checks each such run again.
        RS232Port::CloseComPort();
        script_.reset();
        line_.queue = {};
        line_.frames = {};
        line_.taken = {};
        lastChunk_ = {};
        link_.Log.CommLogText = {};
        boxes_.clear();
    }

private:
    void Step()
    {
        switch (const Instruction in = script_->Next(); in.op) {
        case Op::Arrive:
            Arrive(lastChunk_ = in.bytes);
            break;
        case Op::ArriveAgain:
            for (int i = 0; i < in.count; ++i)
                Arrive(lastChunk_);
            break;
        case Op::Poll:
            for (int i = 0; i < in.count; ++i)
                Poll();
            break;
        case Op::PollAll:
            while (!line_.queue.empty())
                Poll();
            break;
        case Op::Command:
            Command(in.command);
            break;
        case Op::TimePasses:
            // To what is due next: the end of a pause, else the reply timer's tick.
            if (running_ && running_->pausing)
                EndPause(*running_);
            else
                FireTimeOut();
            break;
        case Op::KeepAlive:
            KeepAlive();
            break;
        case Op::Watchdog:
            if (Timer4.Enabled()) {
                lossDue_ = true;
                emit Timer4.Timer();
                FUZZ_REQUIRE(!lossDue_);  // it was told
            }
            break;
        }
    }

    void Arrive(const QByteArray& chunk)
    {
        for (const char c : chunk) {
            if (arrived_ >= MaxArrivingBytes)
                return;
            line_.queue.push_back(static_cast<unsigned char>(c));
            ++arrived_;
        }
    }

    void Poll()
    {
        FUZZ_REQUIRE(Timer2.Enabled());  // the last poll switched its timer back on
        const int queued = int(line_.queue.size());
        const bool watchdogBefore = Timer4.Enabled();
        const qsizetype logBefore = link_.Log.CommLogText.size();
        const int keyResetsBefore = keyResets_;
        line_.taken.clear();
        line_.largestAsk = 0;

        emit Timer2.Timer();

        const QByteArray& taken = line_.taken;

        // What it read: the waiting bytes from the first, no more than it
        // may; the line keeps the rest queued in order.
        POLL_REQUIRE(line_.largestAsk <= PollLimit);
        POLL_REQUIRE(taken.size() == std::min(queued, PollLimit));
        POLL_REQUIRE(int(line_.queue.size()) == queued - taken.size());
        POLL_REQUIRE(RS232Port::RxCount >= 0 && RS232Port::RxCount <= PollLimit);
        POLL_REQUIRE(Timer2.Enabled());

        // The index, before anything reads the buffer through it.
        POLL_REQUIRE(link_.RxIndex >= 0 && link_.RxIndex <= DataBufWrapAt);

        // The link's buffer held what the model's does, which never takes
        // either byte: one of them anywhere was stored by this poll.
        const auto holds = [this](unsigned char byte) {
            return std::memchr(link_.DataBuf.data(), byte, link_.DataBuf.size()) != nullptr;
        };
        const bool keyResetOrSyncStored = holds(KeyReset) || holds(SyncByte);
        POLL_REQUIRE(!keyResetOrSyncStored);

        const Model::Sorted sorted = model_.Sort(taken, link_.Log.CommLogShown);

        const bool completedWithoutItsBytes = !link_.Waiting && model_.waiting;
        const bool notCompletedByItsBytes = link_.Waiting && !model_.waiting;
        POLL_REQUIRE(!completedWithoutItsBytes);
        POLL_REQUIRE(!notCompletedByItsBytes);
        POLL_REQUIRE(link_.ReplyOK == model_.replyOK);
        if (sorted.completed)
            POLL_REQUIRE(!TimeOuter.Enabled());

        POLL_REQUIRE(link_.RxIndex == model_.rxIndex);
        POLL_REQUIRE(link_.DataBuf == model_.dataBuf);

        POLL_REQUIRE(keyResets_ - keyResetsBefore == sorted.keyResets);
        POLL_REQUIRE(Timer4.Enabled() == (watchdogBefore && !sorted.syncEcho));

        const QString& log = link_.Log.CommLogText;
        POLL_REQUIRE(log.size() == logBefore + sorted.log.size() && log.endsWith(sorted.log));
    }

    void Command(const CommandSpec& c)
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
    void Open(bool quiet)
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

    void NextTurn(Running& command)
    {
        QMetaObject::invokeMethod(&command.turns, [this, &command] { InFlight(command); }, Qt::QueuedConnection);
    }

    // A turn of the command's own event loop, in its wait or its pause: the
    // script goes on inside it until the reply is in, the pause's time has
    // run out or the link is lost; once the script ends, time runs out.
    void InFlight(Running& command)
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

    void EndPause(Running& command)
    {
        now_ += DeviceLink::ZeroValuePauseMs;
        command.pausing = false;
        command.pauseOver = true;
    }

    void Refused(const CommandSpec& c)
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
    void FireTimeOut()
    {
        if (!TimeOuter.Enabled())
            return;
        firingByHand_ = true;
        emit TimeOuter.Timer();
        firingByHand_ = false;
        FUZZ_REQUIRE(!link_.Waiting && !link_.ReplyOK);
    }

    // The keep-alive's tick, if it runs.
    void KeepAlive()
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

    // The link's loss message opens; the script may go on behind it, as the
    // window's timers and the search do behind a modal box.
    void Loss(const RecordingMessageBox::Shown& box)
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

    // What a failed poll check prints before the run stops.
    void DumpPoll() const
    {
        std::fprintf(stderr,
                     "poll took %lld bytes: %s\n"
                     "link:  ReplyMode %d ReplyLen %d RxIndex %d Waiting %d ReplyOK %d\n"
                     "model: ReplyMode %d ReplyLen %d RxIndex %d Waiting %d ReplyOK %d\n",
                     static_cast<long long>(line_.taken.size()), Hex(line_.taken).constData(), link_.ReplyMode,
                     link_.ReplyLen, link_.RxIndex, link_.Waiting, link_.ReplyOK, model_.replyMode, model_.replyLen,
                     model_.rxIndex, model_.waiting, model_.replyOK);
    }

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
    qint64 now_ = 0;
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

ReceivedBytes* target = nullptr;

}  // namespace

void FuzzSetUp(int& argc, char** argv)
{
    static QCoreApplication app(argc, argv);
    static ReceivedBytes running;
    target = &running;
}

std::vector<GeneratedInput> GeneratedInputs()
{
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target->Run(data, size);
    return 0;
}
