#pragma once

#include <QObject>

#include <array>
#include <cstddef>

// A control array raises one event with the item's index, as the window's
// handlers expect: connects `signal` of every item to `handler(index)`.
template <typename Window, typename Control, std::size_t N, typename Signal>
void ConnectControlArray(Window* window, const std::array<Control*, N>& items, Signal signal,
                         void (Window::*handler)(int))
{
    for (int i = 0; i < int(N); ++i)
        QObject::connect(items[i], signal, window, [window, handler, i] { (window->*handler)(i); });
}
