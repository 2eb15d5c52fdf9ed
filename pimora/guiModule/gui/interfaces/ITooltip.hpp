#pragma once

namespace pimora {

// A carrier of a tooltip: closing takes the picture off the screen and stops a pending show.
class ITooltip {
public:
    virtual ~ITooltip() = default;
    virtual void closeTooltip() = 0;
};

}  // namespace pimora
