#pragma once

// The common frame of every bulk transfer, and the exchanges that the
// read-all, the write-all and the push after a connection share. Each
// exchange waits for its reply; false (or nothing) means the reply did not
// come, the link has already been dropped and the transfer must stop.
#include "mainwindow/DisabledScope.h"
#include "mainwindow/MainFrm.h"

#include <exception>
#include <optional>

namespace Transfers {

// Rows of the echo-plus-reverb table go out as effect codes 20 and 21.
constexpr int EffRowCode = 20;

// The window is held and the link counts frames for the percentage bar, out
// of `total`, exactly as long as this lives, however the transfer ends.
class TransferRun {
public:
    TransferRun(MainFrm& window, int total)
        : window_(window), held_(window.Hold, window.Link), counts_(window.Link.BeginBulk(total))
    {
    }
    ~TransferRun()
    {
        if (counts_)
            window_.Link.EndBulk();
    }
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

private:
    MainFrm& window_;
    WindowHeld held_;
    bool counts_;
};

// Runs `exchanges` as one transfer of `total` frames. False when a run-time
// error ended it; the window is free again either way.
template <typename Exchanges>
bool RunTransfer(MainFrm& window, int total, Exchanges exchanges)
{
    TransferRun run(window, total);
    try {
        exchanges();
        return true;
    } catch (const std::exception&) {  // RuntimeError among them
        return false;
    }
}

// One read exchange: the processor's data byte, or nothing when no reply came.
std::optional<unsigned char> ReadSetting(MainFrm& w, int group, unsigned char row, unsigned char parameter);
// One write exchange of `operation` (bulk or live write, end of bulk write).
bool WriteSetting(MainFrm& w, int operation, int group, unsigned char row, unsigned char parameter,
                  unsigned char value, bool pauseIfZero = false);

// Every cell of a table read into its Value, row by row, parameter numbers
// taken from the bound controls' Tags.
bool ReadTable(MainFrm& w, PresetTable table);
// Every cell of a table as bulk writes.
bool WriteTable(MainFrm& w, PresetTable table);
// Live writes of one row of a table, as the processor's current preset.
bool PushRow(MainFrm& w, PresetTable table, int row, unsigned char rowByte);
// Mute, lock, exciter and input selection, read onto their switches.
bool ReadSwitches(MainFrm& w);

}  // namespace Transfers
