#include "link/DeviceLink.h"

#include "link/LinkBound.h"
#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/FormTimer.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/RuntimeError.h"

#include <QStringList>

#include <optional>

const QString DeviceLink::ConnectedText = QStringLiteral("YES DSP");
const QString DeviceLink::DisconnectedText = QStringLiteral("NO DSP");
const QString DeviceLink::ModelMismatchText = QStringLiteral("型号不匹配");
const QString DeviceLink::TimeoutMessage = QStringLiteral("与目标通信连接超时，已断开连接。");

namespace {
constexpr int DataBufWrapAt = 5000;
constexpr int DataBufWrapTo = 1000;
constexpr int ProgressStep = 5;
}  // namespace

DeviceLink::DeviceLink(LinkTimers timers, QObject* parent) : QObject(parent), timers_(timers)
{
    connect(&timers_.Timer2, &FormTimer::Timer, this, &DeviceLink::Timer2_Timer);
    connect(&timers_.TimeOuter, &FormTimer::Timer, this, &DeviceLink::TimeOuter_Timer);
    connect(&timers_.Timer3, &FormTimer::Timer, this, &DeviceLink::Timer3_Timer);
    connect(&timers_.Timer4, &FormTimer::Timer, this, &DeviceLink::Timer4_Timer);
    connect(&timers_.CommConnect, &FormTimer::Timer, this, &DeviceLink::CommConnect_Timer);
}

DeviceLink::~DeviceLink() = default;

bool DeviceLink::SendCommand(short replyMode, unsigned char replyLen, int operation, int group, unsigned char row,
                             unsigned char parameter, unsigned char value, bool pauseIfZero)
{
    // The reply record exists once: a second command would take over the
    // first one's wait and hand it the wrong answer.
    if (Waiting)
        return false;
    const unsigned char operationByte = CByte(operation);
    const unsigned char groupByte = CByte(group);

    ReplyMode = replyMode;
    RxIndex = 0;
    ReplyLen = replyLen;
    SendBuf = {Protocol::FrameHeader, operationByte, groupByte, row, parameter, value};
    WriteFrame();
    if (Log.CommLogShown) {
        QStringList bytes;
        for (unsigned char b : SendBuf)
            bytes << CommLog::Hex(b);
        Log.Append(QStringLiteral("发送: ") + bytes.join(QLatin1Char(',')));
    }
    Waiting = true;
    ReplyOK = false;
    const unsigned epoch = linkEpoch_;
    const auto linkGone = [this, epoch] { return epoch != linkEpoch_; };

    bool answered = false;
    {
        // The wait is announced to the window until it ends, on every way
        // out (a handler that throws while it runs the event loop) and at the
        // latest with its link. A probe's wait is not: no link is up and no
        // handler sends.
        std::optional<LinkBound> announced;
        if (!QuietMode) {
            emit WaitsForReply(true);
            announced.emplace(*this, [this] { emit WaitsForReply(false); });
        }
        if (value == 0 && pauseIfZero) {
            Program::DoEvents();
            Program::Pause(ZeroValuePauseMs, linkGone);
        }
        // The link going down ends the pause as it ends the wait: no reply
        // time-out is armed for a command that is over.
        if (!linkGone())
            answered = WaitForReply();
    }

    // The link went down during the wait (the watchdog) and that was said. The
    // reply record may hold a later command's answer by now, over a link
    // found again behind its message: that is not this command's reply.
    if (linkGone())
        return false;
    if (answered)
        return true;
    if (!QuietMode)
        LinkLost();
    return false;
}

void DeviceLink::LinkLost()
{
    // Down before the message, so that nothing runs behind the open box on a
    // dead line: no sync byte, no watchdog, no second message for the same loss.
    timers_.Timer4.setEnabled(false);
    timers_.Timer3.setEnabled(false);
    emit StatusText(DisconnectedText);
    Connected = false;
    RS232Port::CloseComPort();
    ++linkEpoch_;
    // A command waiting for its reply is over with its link: its wait ends
    // here, and all that was held for the link with it, so that the window
    // and the search are free once the message closes, not when the stack
    // under the box unwinds, which the search behind it may hold up.
    EndWait();
    while (!bound_.empty())
        bound_.back()->End();
    MsgBox(TimeoutMessage, MsgBoxStyle::Exclamation, QString(), ownerWindow_);
}

bool DeviceLink::BeginBulk(int total)
{
    // The push after a connection made behind another transfer's failure
    // message leaves that transfer's bar and total as they stopped.
    if (BulkMode)
        return false;
    FramesTotal = total;
    FramesSent = 0;
    BulkMode = true;
    bulkEpoch_ = linkEpoch_;
    return true;
}

void DeviceLink::WriteFrame()
{
    RS232Port::WriteComPort(SendBuf.data(), int(SendBuf.size()));
    // After its link went down, a transfer's bar counts no frame of the
    // search or of a new link.
    if (!BulkMode || bulkEpoch_ != linkEpoch_)
        return;
    ++FramesSent;
    if ((FramesSent % ProgressStep == 0 || FramesSent >= FramesTotal) && FramesTotal > 0)
        emit ProgressValue(int(qMin<qint64>(qint64(FramesSent) * 100 / FramesTotal, 100)));
}

bool DeviceLink::WaitForReply()
{
    const int interval = QuietMode ? QuietTimeoutMs : ReplyTimeoutMs;
    if (timers_.TimeOuter.Interval() != interval) {
        timers_.TimeOuter.setEnabled(false);
        timers_.TimeOuter.setInterval(interval);
    }
    timers_.TimeOuter.setEnabled(true);
    while (Waiting)
        Program::WaitForEvents(Program::WaitSliceMs);
    // A reply taken in before the timer was armed (during the pause) leaves
    // it running; stopped here, it cannot cut short the next command's wait.
    timers_.TimeOuter.setEnabled(false);
    return ReplyOK;
}

void DeviceLink::SendSyncWord()
{
    Log.Append(QStringLiteral("发送: FC 同步字"));
    const unsigned char sync = Protocol::SyncByte;
    RS232Port::WriteComPort(&sync, 1);
}

void DeviceLink::TimeOuter_Timer()
{
    EndWait();
}

void DeviceLink::EndWait()
{
    Waiting = false;
    ReplyOK = false;
    timers_.TimeOuter.setEnabled(false);
}

void DeviceLink::Timer2_Timer()
{
    timers_.Timer2.setEnabled(false);
    RS232Port::GetRxCount();
    const int count = RS232Port::ReadComPort(RecvBuf.data(), qMin(RS232Port::RxCount, int(RecvBuf.size())));
    for (int i = 0; i < count; ++i)
        HandleReceivedByte(RecvBuf[size_t(i)]);
    timers_.Timer2.setEnabled(true);
}

void DeviceLink::HandleReceivedByte(unsigned char byte)
{
    // The entry is built only for an open log window: most bytes go unlogged.
    if (Log.CommLogShown)
        Log.Append(QStringLiteral("接收: ") + CommLog::Hex(byte));
    if (byte == Protocol::KeyReset) {
        emit KeyToNeutral();
        return;
    }
    if (byte == Protocol::SyncByte) {
        timers_.Timer4.setEnabled(false);
        return;
    }
    if (ReplyMode == Protocol::AcknowledgeReply) {
        if (byte == Protocol::Acknowledge)
            ReplyComplete();
        return;
    }
    if (RxIndex >= DataBufWrapAt)
        RxIndex = DataBufWrapTo;
    // Checked: an index gone astray stops here instead of overwriting the
    // state behind the buffer.
    DataBuf.at(size_t(RxIndex)) = byte;
    ++RxIndex;
    if (RxIndex >= ReplyLen)
        ReplyComplete();
}

void DeviceLink::ReplyComplete()
{
    Waiting = false;
    ReplyOK = true;
    timers_.TimeOuter.setEnabled(false);
}
