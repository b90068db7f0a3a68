#pragma once

#include "controls/C_ScrollBar/C_ScrollBar.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

// A window that records the keys its children let through.
class KeyRecordingHost : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A fader on a shown, active window. Moves without a button go through the
// platform pointer (QTest moves it with QCursor::setPos), as a real pointer
// does, so the mouse capture decides which widget receives them; moves with
// the button held, presses and releases go to the fader itself.
class FaderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(200, 160);
        fader = new C_ScrollBar(&host);
        fader->move(10, 10);
        other = new QLineEdit(&host);
        other->setGeometry(120, 10, 60, 20);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // The platform pointer skips a move to where it already is; park it
        // off the fader so that the first hover of a test is a real move.
        QCursor::setPos(host.mapToGlobal(QPoint(195, 155)));
        QCoreApplication::processEvents();
        QObject::connect(fader, &C_ScrollBar::Scroll, [this] { OnScroll(); });
        QObject::connect(fader, &C_ScrollBar::MouseIn, [this] { ++mouseIns; });
    }

    void TearDown() override
    {
        if (pressed)
            Release(QPoint(50, fader->ThumbY()));
    }

    // Every report of Scroll, with what the handler saw.
    struct ScrollSeen {
        int value;
        QString tip;
        int lastScrollValue;
        int thumbY;
    };
    virtual void OnScroll()
    {
        scrolls.push_back({fader->Value(), fader->ValueTip(), fader->LastScrollValue(), fader->ThumbY()});
    }

    void Hover(QPoint pos) { QTest::mouseMove(fader, pos); }
    void HoverThumb() { Hover(QPoint(50, fader->ThumbY())); }
    void Press(QPoint pos)
    {
        QTest::mousePress(fader, Qt::LeftButton, {}, pos);
        pressed = true;
    }
    void Release(QPoint pos)
    {
        QTest::mouseRelease(fader, Qt::LeftButton, {}, pos);
        pressed = false;
    }
    // A move with the button held (the drag itself).
    void DragMove(int y, int x = 50) { QTest::mouseMove(fader, QPoint(x, y)); }

    std::vector<int> ScrolledValues() const
    {
        std::vector<int> values;
        for (const auto& s : scrolls)
            values.push_back(s.value);
        return values;
    }

    KeyRecordingHost host;
    C_ScrollBar* fader = nullptr;
    QLineEdit* other = nullptr;
    std::vector<ScrollSeen> scrolls;
    int mouseIns = 0;
    bool pressed = false;
};
