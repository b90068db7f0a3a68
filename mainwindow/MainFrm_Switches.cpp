// The bottom bar: key selector, input selection, exciter, mute, lock and
// reset, and the four transfer buttons.
#include "mainwindow/MainFrm.h"

void MainFrm::ConnectSwitches()
{
}
