#pragma once

#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_ComboBox/ComboList.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "link/RS232Port.h"
#include "mainwindow/MainFrm.h"
#include "support/QtPrinters.h"
#include "support/ScopedComPorts.h"
#include "tools/emulator/ProcessorEmulator.h"

#include <QByteArray>
#include <QMap>
#include <QCoreApplication>
#include <QCursor>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>

// What the window fixtures share: the window in either layout, and the
// processor emulator on a serial line with the frames it received.

inline std::unique_ptr<MainFrm> ShownMainFrm(int formType)
{
    auto frm = std::make_unique<MainFrm>(formType);
    frm->show();
    return frm;
}

inline std::string LayoutName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == 1 ? "Big" : "Small";
}

#define INSTANTIATE_FOR_BOTH_LAYOUTS(suite) \
    INSTANTIATE_TEST_SUITE_P(Layouts, suite, ::testing::Values(1, 2), LayoutName)

// The window's own controls (its dialogs and message boxes are windows of
// their own and do not count), each with the window's hold: free when no hold
// is on and every control is enabled, held when a hold is on and every
// control is disabled. A hold and controls that disagree are neither.
inline bool ControlsAre(const MainFrm& frm, bool enabled)
{
    // The window itself is never disabled: that would disable its dialogs too.
    if (!frm.isEnabled() || frm.IsHeld() == enabled)
        return false;
    for (const QWidget* child : frm.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isEnabled() != enabled)
            return false;
    return true;
}
inline bool ControlsFree(const MainFrm& frm)
{
    return ControlsAre(frm, true);
}
inline bool ControlsHeld(const MainFrm& frm)
{
    return ControlsAre(frm, false);
}

// The pixel row a drag goes to for `value`, by the fader's own rule.
inline int RowShowing(const C_ScrollBar* fader, int value)
{
    for (int y = 0; y < fader->height(); ++y) {
        const double shown = std::nearbyint(fader->MaxValue() - (y - 36) / double(fader->PixelsPerStep()));
        if (int(shown) == value)
            return y;
    }
    ADD_FAILURE() << "no row of the fader shows " << value;
    return 0;
}

// Drags a fader's thumb to where it shows `value`, as the operator does:
// onto the thumb, press, move, release.
inline void DragFader(MainFrm& frm, C_ScrollBar* fader, int value)
{
    QCursor::setPos(frm.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::processEvents();
    QTest::mouseMove(fader, QPoint(50, fader->ThumbY()));
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(50, fader->ThumbY()));
    const int y = RowShowing(fader, value);
    QTest::mouseMove(fader, QPoint(50, y));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(50, y));
}

// Opens a preset list and presses one of its rows, as the operator does.
inline void ChooseFromList(C_ComboBox* combo, int item)
{
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(10, 8));
    ASSERT_TRUE(combo->ListOpen());
    const int y = 12 * item + 6;
    ASSERT_EQ(combo->List()->RowAt(y), item);
    QWindow* list = combo->List()->windowHandle();
    QTest::mouseMove(list, QPoint(20, y));
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(20, y));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(20, y));
}

// One command frame as it goes on the line.
inline QByteArray Frame(int operation, int group, int row, int parameter, int value)
{
    QByteArray frame;
    for (int b : {0xCD, operation, group, row, parameter, value})
        frame.append(char(b));
    return frame;
}

// Frames as upper-case hexadecimal text, one string each.
inline QStringList Hex(const QList<QByteArray>& frames)
{
    QStringList text;
    for (const QByteArray& frame : frames)
        text << QString::fromLatin1(frame.toHex().toUpper());
    return text;
}

// The processor emulator on COM5; every other port number names no device.
// A fixture derives from it so that its own members, the window among them,
// are gone before the port the window opened is closed.
class ProcessorOnCom5 {
protected:
    ProcessorOnCom5() = default;
    ~ProcessorOnCom5() { RS232Port::CloseComPort(); }
    ProcessorOnCom5(const ProcessorOnCom5&) = delete;
    ProcessorOnCom5& operator=(const ProcessorOnCom5&) = delete;

    // Points the port numbers at other devices for the rest of the test.
    void MapPorts(const QMap<int, QString>& table)
    {
        ports_.reset();
        ports_ = std::make_unique<ScopedComPorts>(table);
    }

    // The frames the processor received, as upper-case hexadecimal text.
    QStringList HexFrames() const { return Hex(processor.Frames()); }

    ProcessorEmulator processor;

private:
    std::unique_ptr<ScopedComPorts> ports_ =
        std::make_unique<ScopedComPorts>(QMap<int, QString>{{5, processor.SlavePath()}});
};
