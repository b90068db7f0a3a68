#pragma once

#include "support/RecordingMessageBox.h"
#include "tests/mainwindow/MainFrmTestSupport.h"

// A loaded main window in one layout; no port is ever opened by it here.
class MainFrmFixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { frm = ShownMainFrm(GetParam()); }

    ScopedComPorts noPorts{{}};  // the connection search finds no device
    RecordingMessageBox boxes;
    std::unique_ptr<MainFrm> frm;
};
