#pragma once

#include "link/DeviceLink.h"
#include "link/RS232Port.h"
#include "platform/FormTimer.h"
#include "platform/InputGuard.h"
#include "support/QtPrinters.h"
#include "support/RecordingMessageBox.h"
#include "support/ScopedComPorts.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <QStringList>
#include <gtest/gtest.h>

// A link with its own timers (as the main window has them, but the keep-alive
// off unless a test wants it), and a processor emulator on COM5.
class LinkFixture : public ::testing::Test {
protected:
    LinkFixture()
    {
        QObject::connect(&link, &DeviceLink::StatusText, [this](const QString& text) { statuses << text; });
        QObject::connect(&link, &DeviceLink::KeyToNeutral, [this] { ++keyResets; });
    }
    ~LinkFixture() override { RS232Port::CloseComPort(); }

    // Opens COM5 as a found processor.
    void Connect()
    {
        ASSERT_TRUE(processor.IsOpen());
        ASSERT_TRUE(RS232Port::OpenComPort("5"));
        ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));
        link.Connected = true;
    }

    // Holds the input of `window` while a command waits, as the main window does.
    void GuardInputOf(QWidget* window)
    {
        guard.setWindow(window);
        QObject::connect(&link, &DeviceLink::WaitsForReply, &guard, &InputGuard::setActive);
    }

    RecordingMessageBox boxes;
    ProcessorEmulator processor;
    ScopedComPorts ports{{{5, processor.SlavePath()}}};
    FormTimer Timer2{15, true};
    FormTimer TimeOuter{1000, false};
    FormTimer Timer3{5000, false};
    FormTimer Timer4{4000, false};
    FormTimer CommConnect{100, false};
    DeviceLink link{{Timer2, TimeOuter, Timer3, Timer4, CommConnect}};
    InputGuard guard;
    QStringList statuses;
    int keyResets = 0;
};
