// The window frame: dragging by the bare skin, the log key and the exit.
#include "mainwindow/MainFrm.h"

void MainFrm::ConnectFrame()
{
}
