// The link with the processor, as the window sees it: the progress of bulk
// transfers on the percentage bar, the status label, the key reset the
// processor sends on its own, and the push of the current rows after a
// connection.
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "mainwindow/MainFrm.h"

#include <QLabel>

void MainFrm::ConnectLink()
{
    Link.SetOwnerWindow(this);
    connect(&Link, &DeviceLink::ProgressValue, C_ProgressBar1, &C_ProgressBar::setValue);
    connect(&Link, &DeviceLink::StatusText, Label4, &QLabel::setText);
    connect(&Link, &DeviceLink::KeyToNeutral, this, &MainFrm::ShowNeutralKey);
    Link.SendCurrentModes = [this] { SendCurrentModes(); };
    ConnectTransfers();
}

void MainFrm::ShowNeutralKey()
{
    for (C_OptionEx* step : C_OptionEx1)
        step->setValue(false);
    C_OptionEx1[5]->setValue(true);
}
