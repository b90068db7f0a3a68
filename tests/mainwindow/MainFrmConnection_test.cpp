// The running window finding the processor, pushing its current rows to it,
// reading the channel volumes and switches back, and losing it again.
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/TextBox.h"
#include "platform/SerialDevice.h"

#include "TransfersFixture.h"

#include <QLabel>

namespace {

// `frames` is the number of frames the push sends after the opening frame, and it differs by
// layout and effect selection.
struct PushCase {
    const char* name;
    int formType;
    int effectSel;
    int frames;
};

// Gives each case the emulator, window and recorders of `TransfersFixture`.
class ConnectPush : public TransfersFixture, public ::testing::WithParamInterface<PushCase> {};

}  // namespace

TEST_P(ConnectPush, TheProcessorOnCom5GetsTheCurrentRowsAndGivesBackVolumesAndSwitches)
{
    const PushCase c = GetParam();
    // The emulator holds these settings before the window connects. The read-back should bring 33,
    // 47 and 79 onto the three faders.
    processor.SetSetting(0x06, 0, 0, 33);
    processor.SetSetting(0x06, 0, 1, 47);
    processor.SetSetting(0x06, 0, 2, 79);
    processor.SetSetting(0x07, 0, 0, 1);  // muted
    processor.SetSetting(0x08, 0, 0, 0);
    processor.SetSetting(0x0A, 0, 0, 1);  // exciter on
    processor.SetSetting(0x0C, 0, 0, 2);  // AUX

    Open(c.formType);
    // The effect selection is set before the connection, so the push carries it.
    frm->Presets.EffectSel = static_cast<unsigned char>(c.effectSel);
    ASSERT_TRUE(WaitConnected());

    EXPECT_EQ(frm->Label4->text(), "YES DSP");
    // The first frame the window sends to a port, followed by the rows `FactoryPush` builds for
    // this selection.
    QList<QByteArray> expected{Frame(0xE2, 0, 0, 0, 0x6E)};
    expected << FactoryPush(0, 0, c.effectSel);
    // Checking the count separately shows a wrong `frames` table entry apart from a wrong frame.
    ASSERT_EQ(expected.size(), 1 + c.frames);
    EXPECT_EQ(processor.Frames(), expected);

    // Every frame counted was sent, so the progress bar reads 100.
    EXPECT_EQ(frm->Link.FramesTotal, c.frames);
    EXPECT_EQ(frm->Link.FramesSent, c.frames);
    EXPECT_EQ(frm->C_ProgressBar1->Value(), 100);
    EXPECT_TRUE(ControlsFree(*frm));
    // Timer3 runs only once the link is up.
    EXPECT_TRUE(frm->Timer3.Enabled());

    // The faders and switches now show what the emulator held, not the window's defaults.
    EXPECT_EQ(frm->C_ScrollBar4[0]->Value(), 33);
    EXPECT_EQ(frm->C_ScrollBar4[1]->Value(), 47);
    EXPECT_EQ(frm->C_ScrollBar4[2]->Value(), 79);
    EXPECT_TRUE(frm->C_OptionEx3[0]->Value());
    EXPECT_FALSE(frm->C_OptionEx3[1]->Value());
    EXPECT_TRUE(frm->C_FlagBar1->Value());
    EXPECT_FALSE(frm->C_OptionEx2[0]->Value());
    EXPECT_FALSE(frm->C_OptionEx2[1]->Value());
    EXPECT_TRUE(frm->C_OptionEx2[2]->Value());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// One case per layout; the Small case also uses a non-zero effect selection.
INSTANTIATE_TEST_SUITE_P(Selections, ConnectPush,
                         ::testing::Values(PushCase{"BigWithKtv1", 1, 0, 42}, PushCase{"SmallWithEff2", 2, 21, 44}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransfersFixture, AWrongModelIsSkippedAndTheScanFindsTheProcessorOnALaterPort)
{
    ProcessorEmulator otherModel;
    // A different model byte makes the emulator on the first mapped port answer as the wrong
    // model.
    otherModel.SetModelByte(0x33);
    MapPorts({{2, otherModel.SlavePath()}, {4, processor.SlavePath()}});

    Open();
    ASSERT_TRUE(WaitConnected());
    // `statuses` records the status texts in order: the mismatch on the first port, then success
    // on the later one.
    EXPECT_EQ(statuses, (QStringList{"型号不匹配", "YES DSP"}));
    EXPECT_EQ(frm->Label4->text(), "YES DSP");
    // The wrong model gets only the opening frame and none of the push.
    EXPECT_EQ(otherModel.Frames(), QList<QByteArray>{Frame(0xE2, 0, 0, 0, 0x6E)});
    // The right processor gets the opening frame plus the 42-frame push.
    EXPECT_EQ(processor.FrameCount(), 1 + 42);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The open succeeds here, and the handle is closed again so the test leaves no port open.
    const int fd = SerialDevice::Open(otherModel.SlavePath());  // closed behind the scan
    EXPECT_NE(fd, SerialDevice::InvalidHandle);
    SerialDevice::Close(fd);
}

TEST_F(TransfersFixture, TheWatchdogDropsASilentProcessorAndTheNextScanFindsItAgain)
{
    OpenConnected();
    // A faster keep-alive than the window's own, to keep the test short.
    frm->Timer3.setInterval(300);
    // Timer4 is given twice Timer3's interval, so a silent processor is dropped within a few
    // rounds.
    frm->Timer4.setInterval(600);
    // Two syncs show the faster timer is running before the processor falls silent.
    ASSERT_TRUE(RunEventsUntil([&] { return processor.SyncCount() >= 2; }, 2000));
    EXPECT_TRUE(frm->Connected());

    processor.SetSilent(true);
    // Silence must end the link within three seconds.
    ASSERT_TRUE(RunEventsUntil([&] { return !frm->Connected(); }, 3000));
    // Exactly one timeout message is shown.
    EXPECT_EQ(boxes.texts(), QStringList{"与目标通信连接超时，已断开连接。"});
    EXPECT_EQ(frm->Label4->text(), "NO DSP");
    EXPECT_TRUE(ControlsFree(*frm));

    // Clearing the record makes the next frames belong only to the reconnection.
    processor.ClearRecord();
    processor.SetSilent(false);
    // The connect timer's later scan must find the processor again without help from the test.
    ASSERT_TRUE(WaitConnected(4000));
    EXPECT_EQ(frm->Label4->text(), "YES DSP");
    const QList<QByteArray> frames = processor.Frames();
    ASSERT_EQ(frames.size(), 1 + 42);
    EXPECT_EQ(frames.front(), Frame(0xE2, 0, 0, 0, 0x6E));
    EXPECT_EQ(frames.mid(1), FactoryPush(0, 0, 0));
    // The reconnection adds no second message box.
    EXPECT_EQ(boxes.shown().size(), 1);
}

// The volume read back is held at the fader's own maximum (80), then under
// the channel's maximum: the number in its box, or the applied maximum when
// the box holds no number.
TEST_F(TransfersFixture, AChannelVolumeReadBackIsHeldUnderTheMaximumBox)
{
    OpenConnected();
    struct Case {
        int volume;
        QString appliedMax;  // applied through the box first
        QString boxText;     // then left in the box, unapplied
        QList<int> shown;    // the fader's values, in the order they were set
    };
    // Worked example: a volume of 90 with the maximum box "60" shows 80, the fader's own limit,
    // then 60. A volume of 40 with an applied maximum of 80 but the box holding "30" shows 40 then
    // 30, so the box's text wins. With an empty box, the applied maximum is used instead.
    const Case rounds[2][3] = {
        {{70, "60", "60", {70, 60}}, {90, "60", "60", {80, 60}}, {90, "80", "", {80}}},
        {{50, "60", "60", {50}}, {70, "60", "", {70, 60}}, {40, "80", "30", {40, 30}}},
    };
    for (const auto& round : rounds) {
        std::array<QList<int>, 3> shown;
        std::array<QMetaObject::Connection, 3> watches;
        for (int i = 0; i < 3; ++i) {
            const Case& c = round[i];
            processor.SetSetting(0x06, 0, i, static_cast<unsigned char>(c.volume));
            frm->Text1[3 * i + 1]->setText(c.appliedMax);
            // Applies the maximum as Enter would, before the box is given other text.
            frm->ValidateTextPair(3 * i + 1);
            frm->Text1[3 * i + 1]->setText(c.boxText);
            C_ScrollBar* fader = frm->C_ScrollBar4[i];
            // Starting at 10 makes every read-back value differ, so each one shows as a change.
            fader->setValue(10);
            // Connected after the reset to 10, so only the read-back's changes are recorded.
            watches[i] = QObject::connect(fader, &SkinnedControl::PropertyChanged, fader, [&shown, i, fader](const QString& name) {
                if (name == "Value")
                    shown[i] << fader->Value();
            });
        }
        processor.ClearRecord();
        // Pushes the current rows and reads the volumes back.
        frm->SendCurrentModes();

        // The same 42-frame count as a Big-layout push after connecting.
        EXPECT_EQ(processor.FrameCount(), 42);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown[i], round[i].shown) << "read back " << round[i].volume << " with box \""
                                                << round[i].boxText.toStdString() << "\"";
            // Disconnected before the next round, because the handler holds references into this
            // round's local `shown`.
            QObject::disconnect(watches[i]);
        }
    }
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(TransfersFixture, LoadingSendsNothingAndLeavesTheSearchToTheConnectTimer)
{
    Open();
    EXPECT_TRUE(frm->CommConnect.Enabled());
    // The first scan comes 100 ms after loading.
    EXPECT_EQ(frm->CommConnect.Interval(), 100);
    EXPECT_EQ(frm->Link.Log.CommLogText, "双击清空显示 , 可拉长或宽");
    EXPECT_FALSE(frm->Connected());
    // Loading alone puts no byte on the port.
    EXPECT_TRUE(processor.Received().isEmpty());

    ASSERT_TRUE(WaitConnected());
    // Once connected, the timer slows to 2000 ms.
    EXPECT_EQ(frm->CommConnect.Interval(), 2000);
}
