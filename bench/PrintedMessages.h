#pragma once

#include "support/RecordingMessageBox.h"

#include <cstdio>

// Nobody is there to answer a box in a benchmark: each is said on the
// console as it is shown, and the run fails if there was one.
inline void PrintMessages(RecordingMessageBox& boxes)
{
    boxes.onShow = [](const RecordingMessageBox::Shown& box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
    };
}
