#pragma once

namespace pimora {

// simulate*: the click or double-click action without a pointer event; do*: the bookkeeping of
// a click (for buttons: the usage report and the click sound).
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void simulateClick() = 0;
    virtual void doClick() = 0;
    virtual void simulateDoubleClick() = 0;
    virtual void doDoubleClick() = 0;
};

}  // namespace pimora
