#pragma once
// A pluggable maker of identifier texts (the analytics identifier generators accept one).
#include "platform/core/String.hpp"

namespace pimora {

class IIDGen {
public:
    virtual ~IIDGen() = default;
    virtual platform::String create() = 0;
};

}  // namespace pimora
