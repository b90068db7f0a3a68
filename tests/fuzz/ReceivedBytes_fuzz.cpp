// The received bytes target's run: the harness set up once per process, and
// each input played as a script from a fresh start.
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ReceivedBytes.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace ReceivedBytesTarget {

// Reads of the clock by a pause that nothing ends: far more than a pause
// the script ends takes, far fewer than a hung run.
constexpr int MaxIdleClockReads = 100;

ReceivedBytes::ReceivedBytes()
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

ReceivedBytes::~ReceivedBytes()
{
    Program::SetClockHandler(std::move(previousClock_));
    RS232Port::SetLine(previousLine_);
}

void ReceivedBytes::Run(const uint8_t* data, size_t size)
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

void ReceivedBytes::Step()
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

}  // namespace ReceivedBytesTarget

namespace {

ReceivedBytesTarget::ReceivedBytes* target = nullptr;

}  // namespace

void FuzzSetUp(int& argc, char** argv)
{
    static QCoreApplication app(argc, argv);
    static ReceivedBytesTarget::ReceivedBytes running;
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
