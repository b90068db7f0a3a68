#pragma once

#include "link/CommLog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class FormTimer;
class LinkBound;

// The window timers the link drives; they belong to the main window.
struct LinkTimers {
    FormTimer& Timer2;       // receive poll, 15 ms
    FormTimer& TimeOuter;    // reply time-out, 700 or 4000 ms
    FormTimer& Timer3;       // keep-alive sync byte, 5000 ms
    FormTimer& Timer4;       // keep-alive watchdog, 4000 ms
    FormTimer& CommConnect;  // connection search, 100 ms then 2000 ms
};

// The link to the processor: command frames and their replies, the receive
// poll, the keep-alive and the search for the processor on the serial ports.
// Everything runs on the user-interface thread; a command's wait keeps the
// event loop running. What the link needs of the window it asks through
// signals.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    static const QString ConnectedText;      // status label while the link is up
    static const QString DisconnectedText;   // status label while it is down
    static const QString ModelMismatchText;  // a port answered with another model byte
    static const QString TimeoutMessage;     // the link was dropped for a missing reply

    static constexpr int QuietTimeoutMs = 700;
    static constexpr int ReplyTimeoutMs = 4000;
    static constexpr int ZeroValuePauseMs = 1500;
    static constexpr int ModelMismatchPauseMs = 1000;
    static constexpr int ConnectIntervalMs = 2000;
    static constexpr int LastComPort = 12;

    explicit DeviceLink(LinkTimers timers, QObject* parent = nullptr);
    ~DeviceLink() override;

    // The window that owns the link's message boxes.
    void SetOwnerWindow(QWidget* window) { ownerWindow_ = window; }

    // --- frames and replies -------------------------------------------------
    // Sends 0xCD, operation, group, row, parameter, value and waits for the
    // reply: the acknowledge byte (replyMode 0) or `replyLen` data bytes
    // (replyMode -1), whose first one is then DataBuf[0]. A value of 0 with
    // `pauseIfZero` waits 1.5 s before the reply time-out starts. True when
    // the reply came in time. On a time-out the link is dropped, then the
    // operator told, except while probing a port (QuietMode). False without
    // a word, and at once, when the link goes down during the wait or the
    // pause: whoever dropped it has told the operator. While another command
    // waits, it sends nothing and returns False at once.
    bool SendCommand(short replyMode, unsigned char replyLen, int operation, int group, unsigned char row,
                     unsigned char parameter, unsigned char value, bool pauseIfZero);
    void WriteFrame();
    bool WaitForReply();
    void SendSyncWord();
    void TimeOuter_Timer();
    void Timer2_Timer();

    // --- connection supervision ---------------------------------------------
    void CommConnect_Timer();
    bool ConnectDevice();
    void Timer3_Timer();
    void Timer4_Timer();
    // Runs right after a processor was found, to push the current settings.
    std::function<void()> SendCurrentModes;

    // --- link and reply state -----------------------------------------------
    bool Connected = false;
    bool QuietMode = false;
    short ReplyMode = 0;
    int ReplyLen = 0;
    int RxIndex = 0;
    bool Waiting = false;
    bool ReplyOK = false;
    std::array<unsigned char, 6> SendBuf{};
    std::array<unsigned char, 501> RecvBuf{};
    std::array<unsigned char, 5001> DataBuf{};

    // Progress of a bulk transfer. A transfer counts its frames from
    // BeginBulk (FramesSent = 0, FramesTotal = `total`) to EndBulk, and only
    // those it sends over the link it began on. BeginBulk is false, and
    // changes nothing, when another transfer counts already; the caller then
    // leaves EndBulk to that one.
    bool BeginBulk(int total);
    void EndBulk() { BulkMode = false; }
    bool BulkMode = false;
    int FramesSent = 0;
    int FramesTotal = 0;

    // The traffic log, shared with the log window.
    CommLog Log;

signals:
    // The percentage bar's new value during a bulk transfer.
    void ProgressValue(int percent);
    // The processor reset the key: the key selector goes to neutral, raising nothing.
    void KeyToNeutral();
    // The status label's new text.
    void StatusText(const QString& text);
    // A command over the link that is up begins (true) or ends (false) its
    // wait for the reply.
    void WaitsForReply(bool waiting);

private:
    void HandleReceivedByte(unsigned char byte);
    void ReplyComplete();
    // The pending command's wait ends without its reply.
    void EndWait();
    // Takes the link down: watchdog and keep-alive off, the disconnected
    // text, Connected off, the port closed, and the wait of a command over
    // it ended with all else bound to it; then tells the operator, once.
    void LinkLost();

    LinkTimers timers_;
    QPointer<QWidget> ownerWindow_;
    // Changes each time the link goes down, so that what was begun on a
    // link knows when that link is gone, even if another one is up by now.
    unsigned linkEpoch_ = 0;
    unsigned bulkEpoch_ = 0;
    // What was begun over the link that is up and ends with it, innermost last.
    friend class LinkBound;
    std::vector<LinkBound*> bound_;
};
