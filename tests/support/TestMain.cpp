// One QApplication for every test program; widgets are tested on the
// offscreen platform so that no test needs a display. The program's own
// start-up runs first, so that the tests meet the process as the program
// sets it up.
#include "platform/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program::StartUp();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
