#pragma once
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

// Receives what a GuiObserver it is registered on sends through notify.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void onNotify(const platform::String& eventID, const platform::Value& params) = 0;
};

}  // namespace pimora
