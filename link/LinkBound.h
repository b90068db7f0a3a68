#pragma once

#include <functional>

class DeviceLink;

// Something begun over the link that is up, and over with that link: it
// ends when its owner lets it go or when the link goes down, whichever comes
// first, and only once. A link's failure message opens from inside whatever
// waited on the link, and the search for the processor runs behind the open
// box, so the stack under the box may outlive the box by seconds; a hold on
// the operator's input must not.
class LinkBound {
public:
    // Bound only while the link is up; begun without one, it ends with its owner.
    LinkBound(DeviceLink& link, std::function<void()> end);
    ~LinkBound() { End(); }
    LinkBound(const LinkBound&) = delete;
    LinkBound& operator=(const LinkBound&) = delete;

    void End();

private:
    DeviceLink* link_ = nullptr;
    std::function<void()> end_;
};
