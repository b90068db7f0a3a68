/*
 * Registers an end action with the link only while it is connected, and runs that action at most
 * once.
 */
#include "link/LinkBound.h"

#include "link/DeviceLink.h"

#include <vector>

LinkBound::LinkBound(DeviceLink& link, std::function<void()> end) : end_(std::move(end))
{
    if (link.Connected) {
        link_ = &link;
        link.bound_.push_back(this);
    }
}

void LinkBound::End()
{
    if (!end_)
        return;
    if (link_) {
        std::erase(link_->bound_, this);
        link_ = nullptr;
    }
    // Cleared before the call, so a nested End returns at once.
    const std::function<void()> end = std::move(end_);
    end_ = nullptr;
    end();
}
