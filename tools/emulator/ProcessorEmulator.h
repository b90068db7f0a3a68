#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in for the QVN-426ZT on the master side of a pseudo-terminal. The
// panel opens the slave side (SlavePath) like a serial port. The processor is
// served from a thread of its own, so a test can wait in its event loop while
// the processor answers; every accessor is safe from any thread.
//
// It speaks the processor's side of the protocol: it echoes the sync byte
// 0xFC, answers the identify frame with the model byte, acknowledges bulk
// writes, live writes and the end frame with 0x33 and keeps the values
// written, answers reads from its memory, and answers a key change with the
// key reply byte. On command it misbehaves in the ways a real line does.
class ProcessorEmulator {
public:
    static constexpr unsigned char ModelByte = 0x6E;
    static constexpr unsigned char Acknowledge = 0x33;
    static constexpr unsigned char SyncByte = 0xFC;
    static constexpr unsigned char KeyReset = 0xFE;

    ProcessorEmulator();
    ~ProcessorEmulator();
    ProcessorEmulator(const ProcessorEmulator&) = delete;
    ProcessorEmulator& operator=(const ProcessorEmulator&) = delete;

    // False when the pseudo-terminal could not be made, or after HangUp.
    bool IsOpen() const;
    // The device path the panel opens, e.g. /dev/pts/7.
    QString SlavePath() const;

    // --- memory of the settings, addressed as in the frames ---------------
    // Groups 0 to 2 by row and parameter number; channel groups 3 to 6 by
    // channel in the parameter byte (row 0); the switches (7, 8, 10, 12 and
    // the key 11) at row 0, parameter 0. Unwritten settings read as 0.
    void SetSetting(int group, int row, int parameter, unsigned char value);
    unsigned char Setting(int group, int row, int parameter) const;

    // --- what was received -------------------------------------------------
    // Every complete frame, in order, six bytes each.
    QList<QByteArray> Frames() const;
    int FrameCount() const;
    // Every byte received, frames, sync bytes and strays alike.
    QByteArray Received() const;
    int SyncCount() const;
    void ClearRecord();  // also restarts the frame numbering of the faults
    // Blocks the calling thread until `count` frames were received.
    bool WaitForFrames(int count, int timeoutMs) const;
    // Called from the emulator's thread for every frame received.
    void SetFrameObserver(std::function<void(const QByteArray&)> observer);

    // --- behaviour ---------------------------------------------------------
    void SetModelByte(unsigned char model);         // answer to identify; 0x6E is right
    void SetKeyReply(unsigned char reply);          // 0x33 takes a key, others refuse it
    void SetReplyDelay(int ms);                     // answers to frames come late
    void SetEchoDelay(int ms);                      // the sync echo comes late
    void SetEchoSync(bool on);                      // off: sync bytes go unanswered
    void SetSilent(bool on);                        // answers nothing at all
    void SetSilentFromFrame(int frameNumber);       // no answer from frame N (1-based) on; 0 clears
    void SetSilentOnFrame(int frameNumber);         // no answer to frame N alone; 0 clears
    void SetStrayBytes(const QByteArray& bytes);    // sent in front of every answer to a frame

    // Sends bytes now, unprompted (stray bytes, the key reset 0xFE).
    void SendBytes(const QByteArray& bytes);
    void SendKeyReset() { SendBytes(QByteArray(1, char(KeyReset))); }
    // Hangs up: closes the pseudo-terminal for good.
    void HangUp();

private:
    using Clock = std::chrono::steady_clock;
    struct Outgoing {
        Clock::time_point due;
        QByteArray bytes;
    };

    // The line (ProcessorEmulator.cpp).
    void Serve();
    void Wake();
    void Schedule(int delayMs, const QByteArray& bytes);   // holds mutex_
    void CloseDevice();
    // The processor's side (ProcessorEmulator_Behaviour.cpp).
    void HandleByte(unsigned char byte);                   // holds mutex_
    void HandleFrame(const QByteArray& frame);             // holds mutex_
    bool Answers(int frameNumber) const;                   // holds mutex_
    // Sets a field the serving thread reads.
    template <typename T>
    void Store(T& field, T value)
    {
        std::lock_guard lock(mutex_);
        field = std::move(value);
    }

    static int Address(int group, int row, int parameter) { return (group << 16) | (row << 8) | parameter; }

    mutable std::mutex mutex_;
    mutable std::condition_variable framesChanged_;
    std::thread thread_;
    int master_ = -1;
    int slave_ = -1;  // held open so the master never sees the line drop between panel opens
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    bool stop_ = false;
    QString slavePath_;

    std::map<int, unsigned char> memory_;
    QList<QByteArray> frames_;
    QByteArray received_;
    int syncCount_ = 0;
    QByteArray partial_;
    std::function<void(const QByteArray&)> frameObserver_;
    std::vector<Outgoing> outgoing_;

    unsigned char model_ = ModelByte;
    unsigned char keyReply_ = Acknowledge;
    int replyDelayMs_ = 0;
    int echoDelayMs_ = 0;
    bool echoSync_ = true;
    bool silent_ = false;
    int silentFrom_ = 0;
    int silentOn_ = 0;
    QByteArray stray_;
};
