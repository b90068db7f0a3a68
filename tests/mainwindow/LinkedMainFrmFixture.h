#pragma once

#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RecordingMessageBox.h"
#include "tests/mainwindow/MainFrmTestSupport.h"

#include <QCursor>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A loaded main window, shown and active, with its link up to a processor
// emulator on COM5. The test opens the line itself, so the connection
// search and the keep-alive stay off: every frame the emulator records
// comes from the handler under test. Input goes through the real controls.
class LinkedMainFrm : public ::testing::TestWithParam<int>, protected ProcessorOnCom5 {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(processor.IsOpen());
        frm = ShownMainFrm(GetParam());
        frm->CommConnect.setEnabled(false);
        frm->Timer3.setEnabled(false);
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        Reconnect();
    }

    // Opens the line again and marks the link up, as a found processor.
    void Reconnect()
    {
        ASSERT_TRUE(RS232Port::OpenComPort("5"));
        ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));
        frm->Link.Connected = true;
    }

    void Disconnect()
    {
        frm->Link.Connected = false;
        RS232Port::CloseComPort();
    }

    void DragFader(C_ScrollBar* fader, int value) { ::DragFader(*frm, fader, value); }

    static void Choose(C_ComboBox* combo, int item) { ChooseFromList(combo, item); }

    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    // Presses a slide switch on its right (on) or left (off) half.
    static void Slide(C_FlagBar* flag, bool on)
    {
        const QPoint at(on ? flag->width() - 8 : 8, flag->height() / 2);
        QTest::mousePress(flag, Qt::LeftButton, {}, at);
        QTest::mouseRelease(flag, Qt::LeftButton, {}, at);
    }

    // Runs `look` once while the next reply is held back, to see the window
    // as it stands during the wait. The replies after it come at once again.
    void LookDuringTheWait(std::function<void()> look)
    {
        processor.SetReplyDelay(300);
        QTimer::singleShot(100, frm.get(), [this, look = std::move(look)] {
            look();
            processor.SetReplyDelay(0);
        });
    }

    RecordingMessageBox boxes;
    std::unique_ptr<MainFrm> frm;
};
