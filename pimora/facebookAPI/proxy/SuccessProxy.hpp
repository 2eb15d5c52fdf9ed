#pragma once
// The canned result of api in proxy mode: an empty list that carries a field `data` holding an
// empty list.
#include "platform/core/Value.hpp"

namespace pimora {

class SuccessProxy {
public:
    SuccessProxy() = delete;
    static platform::Value make();
};

}  // namespace pimora
