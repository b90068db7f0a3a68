#pragma once

#include "platform/RuntimeError.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// A shown host window with one control of type T on it, and spies on the
// control's Click and PropertyChanged signals.
template <typename T>
class PictureControlFixture : public ::testing::Test {
protected:
    PictureControlFixture()
    {
        host_.resize(400, 200);
        control = new T(&host_);
        control->move(10, 10);
        host_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
        clicks = std::make_unique<QSignalSpy>(control, &T::Click);
        changes = std::make_unique<QSignalSpy>(control, &T::PropertyChanged);
    }

    QStringList ChangedNames() const
    {
        QStringList names;
        for (const QList<QVariant>& args : *changes)
            names << args.at(0).toString();
        return names;
    }

    QWidget host_;
    T* control;
    std::unique_ptr<QSignalSpy> clicks;
    std::unique_ptr<QSignalSpy> changes;
};

// Runs `action` and expects it to raise a RuntimeError with `number`.
template <typename F>
void ExpectRuntimeError(RuntimeError::Number number, F action)
{
    try {
        action();
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), number) << e.what();
    }
}
