#pragma once

#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_ComboBox/ComboList.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A shown, active window holding one drop-down list and a text box that can
// take the focus away from it; records every Click and PropertyChanged.
class ComboBoxHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->resize(300, 200);
        combo = new C_ComboBox(window.get());
        combo->move(40, 30);
        other = new QLineEdit(window.get());
        other->setGeometry(150, 30, 100, 20);
        QObject::connect(combo, &C_ComboBox::Click, [this](int& E_Index) { clicks.push_back(E_Index); });
        QObject::connect(combo, &C_ComboBox::PropertyChanged,
                         [this](const QString& name) { changed.push_back(name); });
    }

    void Fill(std::initializer_list<const char*> items)
    {
        for (const char* item : items)
            combo->setAddItem(QString::fromLatin1(item));
        changed.clear();
    }

    // Shows the window with the control's top-left corner at `at` on the screen.
    void ShowAt(QPoint at = QPoint(100, 100))
    {
        window->move(at - combo->pos());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Whatever frame the platform adds, put the control where it was asked.
        window->move(window->pos() + at - combo->mapToGlobal(QPoint(0, 0)));
        ASSERT_EQ(combo->mapToGlobal(QPoint(0, 0)), at);
    }

    void PressFace() { QTest::mousePress(combo, Qt::LeftButton, {}, QPoint(10, 8)); }
    void ReleaseFace() { QTest::mouseRelease(combo, Qt::LeftButton, {}, QPoint(10, 8)); }
    void ClickFace()
    {
        PressFace();
        ReleaseFace();
    }
    // The list is a window of its own; input reaches it as the window system delivers it.
    // The pointer comes from the face, so that the move into the list is never
    // dropped as a repeat of the last position.
    void HoverList(int y)
    {
        QTest::mouseMove(window->windowHandle(), combo->geometry().center());
        QTest::mouseMove(combo->List()->windowHandle(), QPoint(20, y));
    }
    void PressList(int y)
    {
        QTest::mousePress(combo->List()->windowHandle(), Qt::LeftButton, {}, QPoint(20, y));
        QTest::mouseRelease(combo->List()->windowHandle(), Qt::LeftButton, {}, QPoint(20, y));
    }
    QRect ListRect() const { return combo->List()->geometry(); }

    std::unique_ptr<QWidget> window;
    C_ComboBox* combo = nullptr;
    QLineEdit* other = nullptr;
    std::vector<int> clicks;
    std::vector<QString> changed;
};
