// The bytes that arrive on the line and the receive poll that takes them.
// After every poll:
// - it took exactly the waiting bytes it may (at most 100) and left the rest
//   queued, in order, and switched itself back on;
// - the reply index stays inside the data buffer;
// - the reply record and the data buffer are what the model of the sorting
//   (ReceivedBytesModel.h) says: no reply completes before the bytes that
//   hold it are in, nor fails to complete once they are;
// - 0xFE and 0xFC never land in the data buffer or complete a reply; 0xFE
//   resets the key once each, 0xFC disarms the watchdog;
// - with the log window open, each byte taken is logged, in order.
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ReceivedBytes.h"

#include <algorithm>
#include <cstring>

namespace ReceivedBytesTarget {

// Bytes that may arrive in one run: enough to wrap the data buffer a few
// times, few enough to keep a run short.
constexpr int MaxArrivingBytes = 32768;

// A failed check of a poll shows what the poll took and both records first.
#define POLL_REQUIRE(condition)  \
    do {                         \
        if (!(condition))        \
            DumpPoll();          \
        FUZZ_REQUIRE(condition); \
    } while (0)

void ReceivedBytes::Arrive(const QByteArray& chunk)
{
    for (const char c : chunk) {
        if (arrived_ >= MaxArrivingBytes)
            return;
        line_.queue.push_back(static_cast<unsigned char>(c));
        ++arrived_;
    }
}

void ReceivedBytes::Poll()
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

// What a failed poll check prints before the run stops.
void ReceivedBytes::DumpPoll() const
{
    std::fprintf(stderr,
                 "poll took %lld bytes: %s\n"
                 "link:  ReplyMode %d ReplyLen %d RxIndex %d Waiting %d ReplyOK %d\n"
                 "model: ReplyMode %d ReplyLen %d RxIndex %d Waiting %d ReplyOK %d\n",
                 static_cast<long long>(line_.taken.size()), Hex(line_.taken).constData(), link_.ReplyMode,
                 link_.ReplyLen, link_.RxIndex, link_.Waiting, link_.ReplyOK, model_.replyMode, model_.replyLen,
                 model_.rxIndex, model_.waiting, model_.replyOK);
}

}  // namespace ReceivedBytesTarget
