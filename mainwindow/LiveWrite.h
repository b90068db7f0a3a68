#pragma once

#include "link/Protocol.h"
#include "mainwindow/MainFrm.h"

// A live write of one setting: the processor applies it at once and
// acknowledges it. True when the acknowledge came in time; a failure has
// already been reported and the link dropped.
inline bool LiveWrite(MainFrm& frm, int group, unsigned char row, unsigned char parameter, unsigned char value,
                      bool pauseIfZero = false)
{
    return frm.SendCommand(Protocol::AcknowledgeReply, 0, Protocol::Operation::LiveWrite, group, row, parameter,
                           value, pauseIfZero);
}
