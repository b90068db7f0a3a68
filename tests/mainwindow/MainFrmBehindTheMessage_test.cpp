// What runs behind a link failure's message: the search goes on inside the
// box's own loop, and the box cannot return before a scan it runs does. The
// window must take the operator's input the moment the box closes all the
// same, and a processor found behind the box must leave the failed
// transfer's progress as it stopped.
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "support/EventLoop.h"

#include "LinkFailureFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace {

const QString NotConnectedMessage = QStringLiteral("还没有连接到目标机。");

enum class Command { Read, InputChoice, FaderEdit };

struct ClosedCase {
    const char* name;
    // READ's frame times out; the watchdog runs out while an input choice or
    // a fader's edit waits.
    Command command;
};

void PrintTo(const ClosedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SearchBehindTheMessage : public LinkFailure {
protected:
    // Four ports that exist but never answer ahead of the processor's: a
    // scan spends 700 ms on each.
    void SilentPortsAhead()
    {
        QMap<int, QString> table{{5, processor.SlavePath()}};
        for (int i = 0; i < int(silent.size()); ++i) {
            silent[i].SetSilent(true);
            table.insert(i + 1, silent[i].SlavePath());
        }
        MapPorts(table);
    }

    std::array<ProcessorEmulator, 4> silent;
};

class MessageClosedDuringTheSearch : public SearchBehindTheMessage, public ::testing::WithParamInterface<ClosedCase> {};

}  // namespace

// The operator closes the message while the search probes the silent ports
// behind it, and clicks READ 0.3 s later: the answer comes at once, not once
// the scan has run through all the ports.
TEST_P(MessageClosedDuringTheSearch, TheWindowAnswersAtOnce)
{
    OpenConnected();
    SilentPortsAhead();

    bool clicked = false;
    bool searchingAtClick = false;
    bool freeAtClick = false;
    C_ScrollBar* fader = frm->C_ScrollBar7[0];
    bool answeredAtOnce = false;
    OnceWhen closer([&] { return frm->Link.QuietMode && frm->Link.Waiting; },
                    [&] {
                        QTimer::singleShot(300, [&] {
                            searchingAtClick = frm->Link.QuietMode;
                            freeAtClick = ControlsFree(*frm) && fader->Enabled();
                            ClickTransferButton(ReadButton);
                            answeredAtOnce = boxes.texts().contains(NotConnectedMessage);
                            clicked = true;
                        });
                    });
    boxes.onShow = [&](const RecordingMessageBox::Shown& shown) {
        if (shown.text != TimeoutMessage)
            return;
        frm->CommConnect.setInterval(100);  // the search's next tick soon
        closer.Start();
        // Like a real box, this one returns only once the scan it runs returns.
        RunEventsUntil([&] { return clicked; }, 8000);
    };

    processor.SetSilent(true);
    switch (GetParam().command) {
    case Command::Read:
        KeepAlive(5000, 4000);  // the reply time-out comes first
        ClickTransferButton(ReadButton);
        break;
    case Command::InputChoice:
        KeepAlive(50, 300);  // the watchdog runs out while the command waits
        QTest::mouseClick(frm->C_OptionEx2[2], Qt::LeftButton, {}, frm->C_OptionEx2[2]->rect().center());
        break;
    case Command::FaderEdit:
        KeepAlive(50, 300);
        DragFader(*frm, fader, fader->Value() + 3);
        break;
    }

    ASSERT_TRUE(clicked);
    EXPECT_TRUE(searchingAtClick) << "the scan was over before the click";
    EXPECT_TRUE(freeAtClick);
    EXPECT_TRUE(answeredAtOnce) << "READ took no click while the search ran behind the closed message";
    EXPECT_EQ(boxes.texts(), (QStringList{TimeoutMessage, NotConnectedMessage}));
    EXPECT_TRUE(ControlsFree(*frm));
}

INSTANTIATE_TEST_SUITE_P(Failures, MessageClosedDuringTheSearch,
                         ::testing::Values(ClosedCase{"AReadTimesOut", Command::Read},
                                           ClosedCase{"TheWatchdogEndsAnInputChoice", Command::InputChoice},
                                           ClosedCase{"TheWatchdogEndsAFadersEdit", Command::FaderEdit}),
                         [](const auto& info) { return std::string(info.param.name); });

// READ stalls; behind its message the processor is found, lost to the
// watchdog and found again: two pushes, each with a hold of its own, and
// neither may take over the READ's count or move its bar.
TEST_F(LinkFailure, TwoPushesBehindATransfersMessageLeaveItsProgressAlone)
{
    OpenConnected();
    StallTheReadWithATimeOut();

    int barAtBox = -1;
    QList<int> barWhileOpen;
    QObject::connect(frm->C_ProgressBar1, &SkinnedControl::PropertyChanged, [&](const QString& name) {
        if (name == "Value" && barAtBox >= 0)
            barWhileOpen << frm->C_ProgressBar1->Value();
    });
    int pushes = 0;
    QObject::connect(&frm->Link, &DeviceLink::StatusText, [&](const QString& text) {
        if (text == "YES DSP")
            ++pushes;
    });
    int totalWhileOpen = 0;
    bool lostAgain = false;
    boxes.onShow = [&](const RecordingMessageBox::Shown&) {
        const bool first = barAtBox < 0;
        if (first)
            barAtBox = frm->C_ProgressBar1->Value();
        // Found again: the identify frame and the 42 of the push.
        const int framesBefore = processor.FrameCount();
        processor.SetSilent(false);
        if (!RunEventsUntil([&] { return processor.FrameCount() >= framesBefore + 43 && !frm->Link.Waiting; }, 6000))
            return;
        if (!first)
            return;
        // The watchdog drops the new link while READ's message is still open;
        // its own message (this handler again) sees the processor found anew.
        processor.SetSilent(true);
        KeepAlive(50, 300);
        lostAgain = RunEventsUntil([&] { return boxes.shown().size() == 2 && pushes == 2 && !frm->Link.Waiting; }, 8000);
        KeepAlive(5000, 4000);
        totalWhileOpen = frm->Link.FramesTotal;
    };

    ClickTransferButton(ReadButton);

    ASSERT_EQ(boxes.texts(), (QStringList{TimeoutMessage, TimeoutMessage}));
    EXPECT_TRUE(lostAgain);
    EXPECT_EQ(pushes, 2);
    EXPECT_GT(barAtBox, 0);
    EXPECT_LT(barAtBox, 100);
    EXPECT_TRUE(barWhileOpen.isEmpty()) << "the bar moved to " << barWhileOpen.last();
    EXPECT_EQ(totalWhileOpen, 211) << "a push behind the box took the stalled READ's total";
    EXPECT_EQ(frm->C_ProgressBar1->Value(), barAtBox);
    EXPECT_FALSE(frm->Link.BulkMode);
    EXPECT_TRUE(frm->Connected());
    EXPECT_TRUE(ControlsFree(*frm));
}

// The same through the real message boxes and the window system's own input
// path, where a window behind a modal box is blocked: the real box's loop
// returns only after the scan it runs, and READ's answer must come while
// that scan still probes.
TEST_F(SearchBehindTheMessage, ThroughTheRealBoxesReadAnswersWhileTheScanStillProbes)
{
    OpenConnected();
    SilentPortsAhead();
    MessageBoxService* recording = InstallMessageBoxService(nullptr);

    QStringList shown;
    bool closedWhileProbing = false;
    bool answeredWhileProbing = false;
    QTimer operatorHand;
    operatorHand.setInterval(5);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const bool timeOut = box->text() == TimeoutMessage;
        if (timeOut && (!frm->Link.QuietMode || !frm->Link.Waiting))
            return;  // the search behind it has not begun to probe
        shown << box->text();
        if (timeOut) {
            closedWhileProbing = true;
            QTimer::singleShot(300, [&] {
                C_Button* read = frm->C_Button1[ReadButton];
                const QPoint at = read->mapTo(frm.get(), read->rect().center());
                QTest::mouseClick(frm->windowHandle(), Qt::LeftButton, {}, at);
            });
        } else {
            answeredWhileProbing = frm->Link.QuietMode;
        }
        box->button(QMessageBox::Ok)->click();
    });
    frm->CommConnect.setInterval(100);
    operatorHand.start();

    processor.SetSilent(true);
    KeepAlive(5000, 4000);  // the reply time-out comes first
    ClickTransferButton(ReadButton);
    RunEventsUntil([&] { return shown.size() >= 2; }, 8000);
    InstallMessageBoxService(recording);

    EXPECT_TRUE(closedWhileProbing);
    EXPECT_EQ(shown, (QStringList{TimeoutMessage, NotConnectedMessage}));
    EXPECT_TRUE(answeredWhileProbing) << "READ's answer came only once the scan was over";
}
