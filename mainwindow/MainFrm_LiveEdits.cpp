// Live parameter edits: a fader, an output switch or a preset list changes
// the tables and, while the link is up, goes to the processor at once.
#include "mainwindow/MainFrm.h"

void MainFrm::ConnectLiveEdits()
{
}
