// Whatever the processor sends, in whatever chunks and at whatever moment,
// the receive poll sorts it the way the protocol says, while commands go out
// and wait for their replies. The input is a script: bytes arrive on the
// line, the poll runs, commands are sent (acknowledge or data mode, any reply
// length, probing or not, with the log window open or closed), the reply
// timer and the watchdog are set off. The line is played by the target
// through the port's line seam, so the real poll, the real SendCommand and
// the real frame writes run; the timers fire when the script says, so a run
// takes no real time. After every poll:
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
// whether its reply came.
#include "link/DeviceLink.h"
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/FormTimer.h"
#include "support/RecordingMessageBox.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ReceivedBytesModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

namespace {

using namespace Protocol;
using namespace ReceivedBytesModel;

// Bytes that may arrive in one run: enough to wrap the data buffer a few
// times, few enough to keep a run short.
constexpr int MaxArrivingBytes = 32768;
// The timers the script fires by hand do not tick on their own; the reply
// timer gets its interval from the link, but a wait ends long before it.
constexpr int NeverMs = 24 * 60 * 60 * 1000;

// A failed check of a poll shows what the poll took and both records first.
#define POLL_REQUIRE(condition)  \
    do {                         \
        if (!(condition))        \
            DumpPoll();          \
        FUZZ_REQUIRE(condition); \
    } while (0)

// The input, read as instructions and their operands; past its end it reads zeros.
class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    QByteArray Take(size_t n)
    {
        n = std::min(n, size_ - next_);
        const QByteArray bytes(reinterpret_cast<const char*>(data_ + next_), qsizetype(n));
        next_ += n;
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

class ReceivedBytes {
public:
    ReceivedBytes()
    {
        previousLine_ = RS232Port::SetLine(&line_);
        QObject::connect(&link_, &DeviceLink::KeyToNeutral, [this] { ++keyResets_; });
        // After the link's own handler: whoever set the timer off, by hand or
        // (on a machine so slow that a wait took its full interval) the clock.
        QObject::connect(&TimeOuter, &FormTimer::Timer, [this] {
            model_.waiting = false;
            model_.replyOK = false;
            if (!firingByHand_)
                realTimeOut_ = true;
        });
    }
    ~ReceivedBytes() { RS232Port::SetLine(previousLine_); }

    void Run(const uint8_t* data, size_t size)
    {
        script_ = std::make_unique<Script>(data, size);
        arrived_ = 0;
        keyResets_ = 0;
        Timer4.setEnabled(false);
        link_.Log.CommLogShown = false;
        link_.ReplyMode = AcknowledgeReply;
        link_.ReplyLen = 0;
        link_.RxIndex = 0;
        link_.Waiting = false;
        link_.ReplyOK = false;
        link_.DataBuf.fill(0);
        model_ = Model{};

        while (!script_->Empty())
            Step();

        // What the run allocated goes with it: libFuzzer takes memory still
        // held after a run for a leak and checks each such run again.
        script_.reset();
        line_.queue = {};
        line_.frames = {};
        line_.taken = {};
        lastChunk_ = {};
        link_.Log.CommLogText = {};
        boxes_.clear();
    }

private:
    // One instruction of the script, by its first byte:
    //   00-7F  that many bytes plus one arrive, taken from the script;
    //   80-BF  the poll runs (low six bits) plus one times;
    //   C0-DF  a command: bit 0 probing (QuietMode), bit 1 log window open,
    //          bit 2 data mode with the reply length in the next byte, bits
    //          3-4 the group; the value byte follows;
    //   E0-EF  the reply timer ticks, if it runs;
    //   F0-F7  the watchdog is armed;
    //   F8-FB  the last chunk arrives again, the next byte plus one times;
    //   FC-FF  the poll runs until nothing waits.
    void Step()
    {
        const uint8_t op = script_->Byte();
        if (op < 0x80)
            Arrive(lastChunk_ = script_->Take(op + 1u));
        else if (op < 0xC0)
            for (int i = 0; i <= (op & 0x3F); ++i)
                Poll();
        else if (op < 0xE0)
            Command(op);
        else if (op < 0xF0)
            FireTimeOut();
        else if (op < 0xF8)
            Timer4.setEnabled(true);
        else if (op < 0xFC)
            for (int i = script_->Byte(); i >= 0; --i)
                Arrive(lastChunk_);
        else
            while (!line_.queue.empty())
                Poll();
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

    void Command(uint8_t op)
    {
        static constexpr int Groups[] = {Group::Music, Group::Effect, Group::ChannelVolume, Group::Key};
        const bool quiet = op & 1;
        const bool logShown = op & 2;
        const bool data = op & 4;
        const int group = Groups[(op >> 3) & 3];
        const unsigned char replyLen = data ? script_->Byte() : 0;
        const unsigned char value = script_->Byte();
        const short mode = data ? DataReply : AcknowledgeReply;
        const int operation = data ? Operation::Read : Operation::LiveWrite;

        if (link_.Waiting) {
            Refused(mode, replyLen, operation, group, value);
            return;
        }
        link_.Connected = true;
        link_.QuietMode = quiet;
        link_.Log.CommLogShown = logShown;
        framesBefore_ = line_.frames.size();
        frame_ = QByteArray(6, '\0');
        frame_[0] = char(FrameHeader);
        frame_[1] = char(operation);
        frame_[2] = char(group);
        frame_[5] = char(value);
        model_.Arm(mode, replyLen);
        driven_ = false;
        realTimeOut_ = false;
        const unsigned command = ++commands_;
        // Runs once the command waits, in its wait's event loop.
        QMetaObject::invokeMethod(
            &driver_, [this, command] { InFlight(command); }, Qt::QueuedConnection);

        const bool answered = link_.SendCommand(mode, replyLen, operation, group, 0, 0, value, false);
        FUZZ_REQUIRE(driven_ || realTimeOut_);  // an accepted command waits for its reply
        FUZZ_REQUIRE(!link_.Waiting);
        FUZZ_REQUIRE(answered == model_.replyOK);
        boxes_.clear();
    }

    // The script goes on inside the wait until the reply is in or the script
    // ends; then the reply timer runs out.
    void InFlight(unsigned command)
    {
        if (command != commands_ || !link_.Waiting)
            return;  // that wait has ended already
        FUZZ_REQUIRE(!tryingRefused_);  // a refused command went on to wait
        driven_ = true;
        FUZZ_REQUIRE(line_.frames.size() == framesBefore_ + 1);
        if (line_.frames.back() != frame_)
            std::fprintf(stderr, "frame written: %s, expected %s\n", Hex(line_.frames.back()).constData(),
                         Hex(frame_).constData());
        FUZZ_REQUIRE(line_.frames.back() == frame_);
        FUZZ_REQUIRE(link_.ReplyMode == model_.replyMode && link_.ReplyLen == model_.replyLen);
        FUZZ_REQUIRE(link_.RxIndex == 0 && !link_.ReplyOK);
        FUZZ_REQUIRE(link_.DataBuf == model_.dataBuf);

        while (link_.Waiting && !script_->Empty())
            Step();
        if (link_.Waiting) {
            FUZZ_REQUIRE(TimeOuter.Enabled());  // or the wait would never end
            FireTimeOut();
        }
    }

    void Refused(short mode, unsigned char replyLen, int operation, int group, unsigned char value)
    {
        const auto record = [this] {
            return std::make_tuple(link_.ReplyMode, link_.ReplyLen, link_.RxIndex, link_.Waiting, link_.ReplyOK,
                                   link_.SendBuf, link_.DataBuf, link_.Log.CommLogText);
        };
        const auto before = record();
        const size_t frames = line_.frames.size();
        tryingRefused_ = true;
        // Runs only if the refused command goes on to wait, and stops it then.
        QMetaObject::invokeMethod(
            &driver_, [this] { FUZZ_REQUIRE(!tryingRefused_); }, Qt::QueuedConnection);
        const bool sent = link_.SendCommand(mode, replyLen, operation, group, 0, 0, value, false);
        tryingRefused_ = false;
        QCoreApplication::removePostedEvents(&driver_);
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
    DeviceLink link_{{Timer2, TimeOuter, Timer3, Timer4, CommConnect}};
    QObject driver_;
    Model model_;
    std::unique_ptr<Script> script_;
    QByteArray lastChunk_;
    int arrived_ = 0;
    int keyResets_ = 0;
    unsigned commands_ = 0;
    bool driven_ = false;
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
