#pragma once

#include "platform/SerialDevice.h"
#include "support/EventLoop.h"

#include "TransfersFixture.h"

#include <QLabel>

#include <functional>
#include <optional>

// The link failing under the running window, with the processor emulator
// on COM5 and the keep-alive under the test's control.
class LinkFailure : public TransfersFixture {
protected:
    static inline const QString TimeoutMessage = QStringLiteral("与目标通信连接超时，已断开连接。");
    static constexpr int ReadButton = 0;
    // The READ frame after which the processor fails: the bar then stands at 9 %.
    static constexpr int FaultFrame = 20;

    // Runs `fault` once the processor has received `frames` frames.
    void FaultAfter(int frames, std::function<void()> fault)
    {
        watch.emplace([this, frames] { return processor.FrameCount() >= frames; }, std::move(fault));
        watch->Start();
    }

    // The keep-alive in a fixed phase from now: its next sync byte after
    // `syncInMs`, and the watchdog `watchdogMs` after each sync byte.
    void KeepAlive(int syncInMs, int watchdogMs)
    {
        frm->Timer3.setEnabled(false);
        frm->Timer3.setInterval(syncInMs);
        frm->Timer3.setEnabled(true);
        frm->Timer4.setInterval(watchdogMs);
    }

    // The processor falls silent once READ has sent FaultFrame frames; its
    // reply time-out comes before the watchdog.
    void StallTheReadWithATimeOut()
    {
        FaultAfter(FaultFrame, [this] {
            KeepAlive(5000, 4000);
            processor.SetSilent(true);
        });
    }

    void ExpectLinkDown()
    {
        EXPECT_FALSE(frm->Connected());
        EXPECT_EQ(RS232Port::hComPort, SerialDevice::InvalidHandle);
        EXPECT_EQ(frm->Label4->text(), "NO DSP");
        EXPECT_FALSE(frm->Timer4.Enabled());
        EXPECT_TRUE(ControlsFree(*frm));
        EXPECT_FALSE(frm->Link.BulkMode);
    }

    std::optional<OnceWhen> watch;
};
