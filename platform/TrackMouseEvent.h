#pragma once

#include <QtGlobal>

class QWidget;

// Leave tracking: after a request, the window gets one WM_MOUSELEAVE
// (posted, as a WindowMessageEvent) when the pointer leaves it; at once when
// the pointer is not over it at the time of the request. A request is one-shot
// and has to be made again after each leave.
constexpr quint32 TME_HOVER = 0x00000001;
constexpr quint32 TME_LEAVE = 0x00000002;
constexpr quint32 TME_CANCEL = 0x80000000;

struct TRACKMOUSEEVENT {
    quint32 cbSize = sizeof(TRACKMOUSEEVENT);
    quint32 dwFlags = 0;
    QWidget* hwndTrack = nullptr;
    quint32 dwHoverTime = 0;
};

// Only TME_LEAVE (and its cancelling) is tracked; false for a record that
// names no window or has the wrong size.
bool TrackMouseEvent(TRACKMOUSEEVENT* request);
