#pragma once
#include "platform/core/String.hpp"

namespace pimora {

// Placed by one of the texts of GuiElementAlignmentMethods; the getter gives the text last set.
class IAlignable {
public:
    virtual ~IAlignable() = default;
    virtual void setAlign(const platform::String& value) = 0;
    virtual const platform::String& align() const = 0;
};

}  // namespace pimora
