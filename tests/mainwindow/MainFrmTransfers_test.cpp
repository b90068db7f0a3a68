// READ and UPLOAD against the processor emulator: the frames on the line,
// what the replies do to the tables and controls, and where a failure stops.
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/TextBox.h"
#include "support/RecordingFileDialog.h"

#include "MainFrmFixture.h"
#include "TransfersFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString TimeoutMessage = "与目标通信连接超时，已断开连接。";
const QString NotConnectedMessage = "还没有连接到目标机。";

// Distinct values in the processor's memory, each within its column's range,
// except one music cell above it.
class ReadAllTest : public TransfersFixture {
protected:
    static unsigned char CellValue(PresetTable table, int row, int column)
    {
        if (table == PresetTable::Music && row == 2 && column == 0)
            return 77;  // above the column's maximum of 20
        const int top = Bindings(table)[column].maxValue;
        return static_cast<unsigned char>((row * 5 + column * 3 + Layout(table).group + 1) % (top + 1));
    }

    void FillProcessor()
    {
        for (PresetTable table : AllPresetTables)
            for (int row = 0; row < Layout(table).rows; ++row)
                for (int column = 0; column < Layout(table).columns; ++column)
                    processor.SetSetting(Layout(table).group, RowByte(table, row), Bindings(table)[column].paramNo,
                                         CellValue(table, row, column));
        processor.SetSetting(0x07, 0, 0, 1);
        processor.SetSetting(0x08, 0, 0, 1);
        processor.SetSetting(0x0A, 0, 0, 1);
        processor.SetSetting(0x0C, 0, 0, 3);  // none of the three inputs
        const int initial[] = {25, 10, 40}, maximum[] = {70, 75, 60}, program[] = {3, 5, 7};
        for (int i = 0; i < 3; ++i) {
            processor.SetSetting(0x04, 0, i, initial[i]);
            processor.SetSetting(0x05, 0, i, maximum[i]);
            processor.SetSetting(0x03, 0, i, program[i]);
        }
    }

    static QList<QByteArray> ReadAllFrames()
    {
        QList<QByteArray> frames;
        for (PresetTable table : AllPresetTables)
            for (int row = 0; row < Layout(table).rows; ++row)
                for (int column = 0; column < Layout(table).columns; ++column)
                    frames << Frame(0x01, Layout(table).group, RowByte(table, row), Bindings(table)[column].paramNo, 0);
        for (int group : {0x07, 0x08, 0x0A, 0x0C})
            frames << Frame(0x01, group, 0, 0, 0);
        for (int channel = 0; channel < 3; ++channel)
            for (int group : {0x04, 0x05, 0x03})
                frames << Frame(0x01, group, 0, channel, 0);
        return frames;
    }

    // Records, while a frame of a transfer waits, whether the window took input.
    void SampleWhileWaiting()
    {
        sampler.setInterval(10);
        QObject::connect(&sampler, &QTimer::timeout, [this] {
            if (frm->Link.Waiting)
                samples << (!ControlsHeld(*frm) || !frm->Link.BulkMode);
        });
        sampler.start();
    }

    QTimer sampler;
    QList<bool> samples;  // true: the controls were not held, or the link not counting frames
};

}  // namespace

TEST_F(ReadAllTest, ReadAllPutsEveryFrameOnTheLineInOrderAndShowsTheProcessorsValues)
{
    OpenConnected();  // the push after connecting writes the current rows
    FillProcessor();
    frm->Presets.MusicMode = 2;
    frm->Presets.MicMode = 3;
    frm->Presets.EffectSel = 21;
    frm->C_OptionEx2[1]->setValue(true);
    // A lower maximum on the panel must not hold back the initial volume read.
    frm->Text1[1]->setText("20");
    frm->ValidateTextPair(1);
    SampleWhileWaiting();

    ClickTransferButton(0);

    const QList<QByteArray> expected = ReadAllFrames();
    ASSERT_EQ(expected.size(), 211);
    EXPECT_EQ(processor.Frames(), expected);
    EXPECT_EQ(frm->Link.FramesTotal, 211);
    EXPECT_EQ(frm->Link.FramesSent, 211);
    EXPECT_EQ(frm->C_ProgressBar1->Value(), 100);
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_FALSE(samples.isEmpty());
    EXPECT_FALSE(samples.contains(true)) << "the window took input during the transfer";
    EXPECT_TRUE(boxes.shown().isEmpty());

    for (PresetTable table : AllPresetTables)
        for (int row = 0; row < Layout(table).rows; ++row)
            for (int column = 0; column < Layout(table).columns; ++column)
                ASSERT_EQ(frm->Presets.Table(table)(row, column).Value, CellValue(table, row, column))
                    << Layout(table).name << " " << row << "." << column;

    // The selected rows are on the faders, held at each fader's maximum.
    EXPECT_EQ(frm->C_ScrollBar7[0]->Value(), 20);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(frm->C_ScrollBar7[i]->Value(), CellValue(PresetTable::Music, 2, i)) << i;
    EXPECT_EQ(frm->C_FlagBar2->Value(), CellValue(PresetTable::Music, 2, 16) != 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(frm->C_ScrollBar1[i]->Value(), CellValue(PresetTable::Mic, 3, i)) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frm->C_ScrollBar2[i]->Value(), CellValue(PresetTable::Eff, 1, i)) << i;

    EXPECT_TRUE(frm->C_OptionEx3[0]->Value());
    EXPECT_TRUE(frm->C_OptionEx3[1]->Value());
    EXPECT_TRUE(frm->C_FlagBar1->Value());
    for (C_OptionEx* input : frm->C_OptionEx2)
        EXPECT_FALSE(input->Value());

    const QStringList texts{"25", "70", "MUS4", "10", "75", "MIC6", "40", "60", "EFF4"};
    const int spins[] = {25, 70, 3, 10, 75, 5, 40, 60, 7};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(frm->Text1[i]->text(), texts[i]) << i;
        EXPECT_EQ(frm->VScroll1[i]->value(), spins[i]) << i;
    }
}

TEST_F(ReadAllTest, AProgramNumberTheBoxCannotHoldEndsTheReadWithTheReadErrorMessage)
{
    OpenConnected();
    FillProcessor();
    processor.SetSetting(0x03, 0, 1, 9);  // the microphone channel has programs 0 to 5

    ClickTransferButton(0);

    EXPECT_EQ(processor.FrameCount(), 211 - 3);  // nothing after the refused program number
    ASSERT_EQ(boxes.texts(), QStringList{"从机器读数据时出错！"});
    EXPECT_EQ(boxes.shown().front().style, MsgBoxStyle::Critical);
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_TRUE(frm->Connected());
    EXPECT_EQ(frm->VScroll1[5]->value(), 0);
    EXPECT_EQ(frm->VScroll1[2]->value(), 3);  // the first channel was read in full
}

// The volume boxes hold two characters: a reply of three digits is clamped
// into the spin bar's range, never cut to its first two digits.
TEST_F(ReadAllTest, AVolumeAboveTheBoxesRangeIsClampedNotCut)
{
    OpenConnected();
    FillProcessor();
    processor.SetSetting(0x05, 0, 0, 100);  // music maximum

    ClickTransferButton(0);

    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(frm->Text1[1]->text(), "80");
    EXPECT_EQ(frm->VScroll1[1]->value(), 80);
    EXPECT_EQ(frm->Text1[0]->text(), "25");
    EXPECT_EQ(frm->VScroll1[0]->value(), 25);
}

TEST_F(ReadAllTest, AReadWhoseFiftiethExchangeIsNotAnsweredKeepsWhatCameBefore)
{
    OpenConnected();  // the push after connecting writes the current rows
    FillProcessor();
    QList<int> faders;
    for (C_ScrollBar* fader : frm->C_ScrollBar7)
        faders << fader->Value();
    processor.SetSilentOnFrame(50);
    // The READ is over with its link: its hold ends before the message shows.
    bool freeDuringMessage = false;
    boxes.onShow = [&](const RecordingMessageBox::Shown&) { freeDuringMessage = ControlsFree(*frm); };

    ClickTransferButton(0);

    EXPECT_EQ(processor.FrameCount(), 50);
    EXPECT_EQ(boxes.texts(), QStringList{TimeoutMessage});  // not the read-error message
    EXPECT_TRUE(freeDuringMessage);
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_FALSE(frm->Connected());
    EXPECT_EQ(frm->Label4->text(), "NO DSP");

    const ParamTable& music = frm->Presets.MusicParams;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 18; ++column) {
            const bool read = row < 2 || (row == 2 && column <= 12);
            EXPECT_EQ(music(row, column).Value, read ? CellValue(PresetTable::Music, row, column)
                                                     : FactoryValues::Default(PresetTable::Music, row, column))
                << row << "." << column;
        }
    EXPECT_EQ(frm->Presets.MicParams(0, 0).Value, FactoryValues::Default(PresetTable::Mic, 0, 0));
    QList<int> fadersAfter;
    for (C_ScrollBar* fader : frm->C_ScrollBar7)
        fadersAfter << fader->Value();
    EXPECT_EQ(fadersAfter, faders);
}

TEST_F(TransfersFixture, WriteAllSendsEverySettingByteForByteAndPausesBeforeTheUnmute)
{
    OpenConnected();
    frm->Presets.MusicParams(1, 3).Value = 11;
    frm->Presets.EffParams(1, 9).Value = 99;
    frm->Text1[0]->setText("15");
    frm->ValidateTextPair(0);
    frm->Text1[3]->setText("7");  // edited, not applied: the applied 30 goes out
    frm->C_OptionEx3[0]->setValue(false);
    frm->C_OptionEx3[1]->setValue(true);
    frm->C_FlagBar1->setValue(true);
    for (C_OptionEx* input : frm->C_OptionEx2)
        input->setValue(false);

    QList<QByteArray> expected;
    for (PresetTable table : AllPresetTables)
        for (int row = 0; row < Layout(table).rows; ++row)
            for (int column = 0; column < Layout(table).columns; ++column)
                expected << Frame(0x00, Layout(table).group, RowByte(table, row), Bindings(table)[column].paramNo,
                                  frm->Presets.Table(table)(row, column).Value);
    const int channels[3][3] = {{15, 80, 0}, {30, 80, 0}, {36, 80, 0}};
    for (int i = 0; i < 3; ++i) {
        expected << Frame(0x00, 0x04, 0, i, channels[i][0]);
        expected << Frame(0x00, 0x05, 0, i, channels[i][1]);
        expected << Frame(0x00, 0x03, 0, i, channels[i][2]);
    }
    expected << Frame(0x00, 0x07, 0, 0, 0) << Frame(0x00, 0x08, 0, 0, 1) << Frame(0x00, 0x0A, 0, 0, 1)
             << Frame(0x00, 0x0C, 0, 0, 3) << Frame(0xEF, 0, 0, 0, 0);
    ASSERT_EQ(expected.size(), 212);
    EXPECT_TRUE(expected.contains(Frame(0x00, 0x00, 1, 3, 11)));
    EXPECT_TRUE(expected.contains(Frame(0x00, 0x02, 21, 111, 99)));

    QElapsedTimer clock;
    clock.start();
    ClickTransferButton(1);

    EXPECT_GE(clock.elapsed(), 1500);  // the unmute waits before its acknowledge is awaited
    EXPECT_EQ(processor.Frames(), expected);
    EXPECT_EQ(frm->Link.FramesTotal, 212);
    EXPECT_EQ(frm->C_ProgressBar1->Value(), 100);
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(processor.Setting(0x00, 1, 3), 11);
}

TEST_F(TransfersFixture, AWriteAllWhoseInputFrameIsNotAcknowledgedSendsNoEndFrame)
{
    OpenConnected();
    frm->C_OptionEx3[0]->setValue(true);  // muted: no pause
    frm->C_OptionEx2[0]->setValue(false);
    frm->C_OptionEx2[2]->setValue(true);
    processor.SetSilentOnFrame(211);

    ClickTransferButton(1);

    const QList<QByteArray> frames = processor.Frames();
    ASSERT_EQ(frames.size(), 211);
    EXPECT_EQ(frames[207], Frame(0x00, 0x07, 0, 0, 1));
    EXPECT_EQ(frames.last(), Frame(0x00, 0x0C, 0, 0, 2));
    EXPECT_EQ(boxes.texts(), QStringList{TimeoutMessage});
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_FALSE(frm->Connected());
    // Nothing of the write-all follows its failure. The search goes on
    // behind it and may find the processor again in the meantime, whenever
    // its tick falls: then the identify frame and the push go out, whole.
    RunEventsFor(100);
    const QList<QByteArray> after = processor.Frames().mid(211);
    if (!after.isEmpty()) {
        EXPECT_EQ(Hex(after), Hex(FoundWith(0, 0, 0)));
    }
}

TEST_F(TransfersFixture, ReadAndUploadWithTheLinkDownSendNothing)
{
    Open();
    frm->CommConnect.setEnabled(false);
    // Even an open port gets nothing while the link is not up.
    ASSERT_TRUE(RS232Port::OpenComPort("5"));
    ASSERT_TRUE(RS232Port::SetupComPort(9600, 8));
    frm->Link.FramesSent = 7;
    frm->C_ProgressBar1->setValue(33);

    for (int button : {0, 1}) {
        frm->Link.FramesTotal = 5;
        boxes.clear();
        ClickTransferButton(button);
        EXPECT_EQ(frm->Link.FramesTotal, button == 0 ? 211 : 212);
        ASSERT_EQ(boxes.texts(), QStringList{NotConnectedMessage});
        EXPECT_EQ(boxes.shown().front().style, MsgBoxStyle::Exclamation);
    }
    RunEventsFor(100);
    EXPECT_EQ(processor.Received().size(), 0);
    EXPECT_EQ(frm->Link.FramesSent, 7);
    EXPECT_EQ(frm->C_ProgressBar1->Value(), 33);
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_TRUE(ControlsFree(*frm));
}

namespace {
class TransferButtons : public MainFrmFixture {};
}  // namespace

TEST_P(TransferButtons, RecallAndSaveOpenTheirFileDialogsAndOtherIndexesDoNothing)
{
    RecordingFileDialog dialogs;  // every dialog cancelled
    for (int index : {-1, 4}) {
        frm->Link.FramesTotal = 5;
        frm->C_Button1_Click(index);
        EXPECT_EQ(frm->Link.FramesTotal, 5);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());

    QTest::mouseClick(frm->C_Button1[2], Qt::LeftButton, {}, frm->C_Button1[2]->rect().center());
    ASSERT_EQ(dialogs.shown().size(), 1);
    QTest::mouseClick(frm->C_Button1[3], Qt::LeftButton, {}, frm->C_Button1[3]->rect().center());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].kind, FileDialogRequest::Open);
    EXPECT_EQ(dialogs.shown()[1].kind, FileDialogRequest::Save);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(ControlsFree(*frm));
}

INSTANTIATE_FOR_BOTH_LAYOUTS(TransferButtons);
