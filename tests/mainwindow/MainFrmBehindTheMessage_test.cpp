// What runs behind a link failure's message: the search goes on inside the
// box's own loop, and the box cannot return before a scan it runs does. The
// window must take the operator's input the moment the box closes all the
// same, and a processor found behind the box must leave the failed
// transfer's progress as it stopped.
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"

#include "LinkFailureFixture.h"

// READ stalls; behind its message the processor is found, lost to the
// watchdog and found again: two pushes, each with a hold of its own, and
// neither may take over the READ's count or move its bar.
TEST_F(LinkFailure, TwoPushesBehindATransfersMessageLeaveItsProgressAlone)
{
    OpenConnected();
    FaultAfter(FaultFrame, [this] {
        KeepAlive(5000, 4000);  // the time-out comes first
        processor.SetSilent(true);
    });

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
