// The link with the processor, as the window sees it.
#include "mainwindow/MainFrm.h"

void MainFrm::LoadLink()
{
}
