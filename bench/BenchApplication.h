#pragma once

#include "support/RecordingMessageBox.h"

#include <QApplication>

#include <cstdio>

// What a benchmark runs in: the offscreen platform unless another is asked
// for, and message boxes that nobody is there to answer. Each box is said on
// the console as it is shown, and the run fails if there was one.
class BenchApplication {
    static int& OffscreenUnlessAsked(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication app_;

public:
    BenchApplication(int& argc, char** argv) : app_(OffscreenUnlessAsked(argc), argv)
    {
        boxes.onShow = [](const RecordingMessageBox::Shown& box) {
            std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        };
    }

    RecordingMessageBox boxes;
};
