// What a hold on the window (a transfer, the push after connecting) holds:
// the window's own controls, and nothing of the dialogs and message boxes it
// owns, which are windows of their own; and a hold taken inside another
// gives nothing back when it ends.
#include "controls/C_OptionEx/C_OptionEx.h"
#include "link/DeviceLink.h"
#include "support/EventLoop.h"

#include "TransfersFixture.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

class HoldWithAWindowOpen : public TransfersFixture {
protected:
    // Opens the panel while the processor keeps silent, so that the search
    // finds it only once the test lets it answer.
    void OpenSearching()
    {
        processor.SetSilent(true);
        Open();
        QObject::connect(frm->C_OptionEx2[2], &C_OptionEx::Click, [this] { ++heldClicks; });
    }

    static void ShowActive(QWidget* window)
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Lets the processor answer and runs the panel until it is connected and
    // the current rows are pushed; `during` runs once while a frame of the
    // push waits, and clicks one of the panel's own controls after it.
    void PushAfterConnecting(std::function<void()> during)
    {
        OnceWhen sampler([&] { return frm->Link.BulkMode && frm->Link.Waiting; },
                         [&] {
                             heldDuringThePush = ControlsHeld(*frm);
                             during();
                             C_OptionEx* input = frm->C_OptionEx2[2];
                             QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
                         });
        sampler.Start();
        processor.SetSilent(false);
        ASSERT_TRUE(WaitConnected(8000));
        ASSERT_TRUE(sampler.Ran()) << "no frame of the push was seen waiting";
        EXPECT_TRUE(heldDuringThePush);
        EXPECT_EQ(heldClicks, 0) << "a control of the panel took a click during the push";
        EXPECT_TRUE(ControlsFree(*frm));
    }

    int heldClicks = 0;
    bool heldDuringThePush = false;
};

}  // namespace

// RECALL's or SAVE's file dialog open when the processor is found: what the
// operator types goes on reaching the file name, and the name keeps the focus.
TEST_F(HoldWithAWindowOpen, AFileDialogKeepsItsKeysAndItsFocusThroughThePush)
{
    OpenSearching();
    QTemporaryDir folder;  // empty: no completion pops up over the name
    ASSERT_TRUE(folder.isValid());
    QFileDialog dialog(frm.get(), QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    ShowActive(&dialog);
    name->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), name);

    bool dialogEnabled = false;
    QString typed;
    PushAfterConnecting([&] {
        dialogEnabled = dialog.isEnabled() && name->isEnabled();
        QTest::keyClick(dialog.windowHandle(), 'a');
        QTest::keyClick(dialog.windowHandle(), 'b');
        typed = name->text();
    });

    EXPECT_TRUE(dialogEnabled);
    EXPECT_EQ(typed, "ab");
    EXPECT_EQ(QApplication::focusWidget(), name) << "the dialog lost its focus";
    QTest::keyClick(dialog.windowHandle(), 'c');
    EXPECT_EQ(name->text(), "abc");
}

// A message open when the processor is found (a failure's message, behind
// which the search goes on) takes Return while the push runs.
TEST_F(HoldWithAWindowOpen, AMessageTakesReturnDuringThePush)
{
    OpenSearching();
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("与目标通信连接超时，已断开连接。"),
                    QMessageBox::Ok, frm.get());
    ShowActive(&box);

    bool closed = false;
    PushAfterConnecting([&] {
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        closed = !box.isVisible();
    });

    EXPECT_TRUE(closed);
    EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::Ok));
}

namespace {

// A tick of the search that falls due the moment the window is first held:
// it runs at the event loop's next turn, inside whatever took the hold.
class SearchTickDueOnceHeld : public QObject {
public:
    explicit SearchTickDueOnceHeld(MainFrm& frm) : frm_(frm) { frm.C_Button1[0]->installEventFilter(this); }
    bool Due() const { return due_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!due_ && event->type() == QEvent::EnabledChange && frm_.IsHeld()) {
            due_ = true;
            QTimer::singleShot(0, &frm_, [this] { frm_.Link.CommConnect_Timer(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainFrm& frm_;
    bool due_ = false;
};

}  // namespace

// An effect program chosen while the link is down takes its hold and draws
// its page through the event loop, where the search finds the processor and
// pushes the current rows under a hold of its own. When the push ends, the
// window stays held until the chosen program's row is out.
TEST_F(TransfersFixture, APushInsideAnEffectChoiceLeavesTheWindowHeldUntilTheRowIsOut)
{
    Open();
    frm->CommConnect.setEnabled(false);  // the search ticks when the test says
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    SearchTickDueOnceHeld tick(*frm);
    QList<bool> heldForTheRow;
    QObject::connect(&frm->Link, &DeviceLink::WaitsForReply, [&](bool waiting) {
        if (waiting && !frm->Link.BulkMode)
            heldForTheRow << ControlsHeld(*frm);
    });

    ChooseFromList(frm->C_ComboBox3, 2);  // EFF1

    ASSERT_TRUE(tick.Due());
    // The push ran inside the choice: it already sends the chosen program.
    EXPECT_EQ(HexFrames(), Hex(FoundWith(0, 0, 20) + FactoryRow(PresetTable::Eff, 0, 20)));
    EXPECT_EQ(heldForTheRow, QList<bool>(FactoryRow(PresetTable::Eff, 0, 20).size(), true));
    EXPECT_TRUE(ControlsFree(*frm));
    EXPECT_TRUE(boxes.shown().isEmpty());
}
