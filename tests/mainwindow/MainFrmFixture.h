#pragma once

#include "mainwindow/MainFrm.h"
#include "support/RecordingMessageBox.h"
#include "support/ScopedComPorts.h"

#include <gtest/gtest.h>
#include <memory>

// A loaded main window in one layout; no port is ever opened by it here.
class MainFrmFixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        frm = std::make_unique<MainFrm>(GetParam());
        frm->show();
    }

    ScopedComPorts noPorts{{}};  // the connection search finds no device
    RecordingMessageBox boxes;
    std::unique_ptr<MainFrm> frm;
};

inline std::string LayoutName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == 1 ? "Big" : "Small";
}

#define INSTANTIATE_FOR_BOTH_LAYOUTS(suite) \
    INSTANTIATE_TEST_SUITE_P(Layouts, suite, ::testing::Values(1, 2), LayoutName)
