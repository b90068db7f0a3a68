#pragma once

#include "controls/C_Button/C_Button.h"
#include "params/ColumnBindings.h"
#include "params/FactoryValues.h"
#include "support/EventLoop.h"
#include "support/RecordingMessageBox.h"
#include "tests/mainwindow/MainFrmTestSupport.h"

#include <QByteArray>
#include <QList>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The loaded main window finding the processor emulator on its own, on COM5
// unless a test maps the ports otherwise; nothing stands on the other ports.
class TransfersFixture : public ::testing::Test, protected ProcessorOnCom5 {
protected:
    // Builds the window; its connection search starts on its own.
    void Open(int formType = 1)
    {
        frm = ShownMainFrm(formType);
        QObject::connect(&frm->Link, &DeviceLink::StatusText, [this](const QString& text) { statuses << text; });
    }

    // Runs the window until the processor was found and the current rows pushed.
    ::testing::AssertionResult WaitConnected(int timeoutMs = 6000)
    {
        if (RunEventsUntil([this] { return frm->Connected() && !frm->Link.BulkMode; }, timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no connection; status " << statuses.join(", ").toStdString();
    }

    void OpenConnected()
    {
        Open();
        ASSERT_TRUE(WaitConnected());
        processor.ClearRecord();
    }

    // A click on one of the four transfer buttons, as the operator makes it.
    void ClickTransferButton(int index)
    {
        C_Button* button = frm->C_Button1[index];
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    static unsigned char RowByte(PresetTable table, int row) { return table == PresetTable::Eff ? row + 20 : row; }

    // The live writes of one factory row, under the row byte that names it.
    static QList<QByteArray> FactoryRow(PresetTable table, int row, int rowByte)
    {
        QList<QByteArray> frames;
        for (int c = 0; c < Layout(table).columns; ++c)
            frames << Frame(0x02, Layout(table).group, rowByte, Bindings(table)[c].paramNo,
                            FactoryValues::Default(table, row, c));
        return frames;
    }

    // The live writes that put the factory rows of the given selection on the processor.
    static QList<QByteArray> FactoryPush(int musicRow, int micRow, int effectSel)
    {
        QList<QByteArray> frames = FactoryRow(PresetTable::Music, musicRow, musicRow);
        frames << FactoryRow(PresetTable::Mic, micRow, micRow);
        if (effectSel < 20)
            frames << FactoryRow(PresetTable::Ktv, effectSel, effectSel);
        else
            frames << FactoryRow(PresetTable::Eff, effectSel - 20, effectSel);
        for (int channel = 0; channel < 3; ++channel)
            frames << Frame(0x01, 0x06, 0, channel, 0);
        for (int group : {0x07, 0x08, 0x0A, 0x0C})
            frames << Frame(0x01, group, 0, 0, 0);
        return frames;
    }

    // What the search sends on finding the processor with the factory rows of
    // the given selection showing: the identify frame, then the push.
    static QList<QByteArray> FoundWith(int musicRow, int micRow, int effectSel)
    {
        return QList<QByteArray>{Frame(0xE2, 0, 0, 0, 0x6E)} + FactoryPush(musicRow, micRow, effectSel);
    }

    RecordingMessageBox boxes;
    std::unique_ptr<MainFrm> frm;
    QStringList statuses;
};
