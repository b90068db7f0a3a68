// The search for the processor and the watch over the link once it is up.
#include "link/DeviceLink.h"

#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "platform/FormTimer.h"
#include "platform/Program.h"

namespace {
constexpr int BaudRate = 9600;
constexpr int ByteSize = 8;
}  // namespace

void DeviceLink::CommConnect_Timer()
{
    timers_.CommConnect.setEnabled(false);
    timers_.CommConnect.setInterval(ConnectIntervalMs);
    // Taking a link down ends the wait of the command over it, but the
    // identify frame needs the reply record to itself: a tick that finds a
    // command waiting leaves the search to the next one.
    if (!Connected && !Waiting)
        ConnectDevice();
    timers_.CommConnect.setEnabled(true);
}

bool DeviceLink::ConnectDevice()
{
    for (int port = 1; port <= LastComPort; ++port) {
        if (RS232Port::OpenComPort(QString::number(port)) && RS232Port::SetupComPort(BaudRate, ByteSize)) {
            QuietMode = true;
            if (SendCommand(Protocol::DataReply, 1, Protocol::Operation::Identify, 0, 0, 0, Protocol::ModelByte,
                            false)) {
                if (DataBuf[0] == Protocol::ModelByte) {
                    Connected = true;
                    emit StatusText(ConnectedText);
                    QuietMode = false;
                    if (SendCurrentModes)
                        SendCurrentModes();
                    timers_.Timer3.setEnabled(true);
                    return true;
                }
                emit StatusText(ModelMismatchText);
                Program::DoEvents();
                Program::Pause(ModelMismatchPauseMs);
            }
        }
        RS232Port::CloseComPort();
        QuietMode = false;
    }
    emit StatusText(DisconnectedText);
    return false;
}

void DeviceLink::Timer3_Timer()
{
    if (!Connected)
        return;
    SendSyncWord();
    timers_.Timer4.setEnabled(true);
}

void DeviceLink::Timer4_Timer()
{
    LinkLost();
}
