#pragma once
#include "platform/core/ClassInfo.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

// An error that carries only its message (not raised through a logger).
class PimoraError : public platform::Error {
public:
    static const platform::ClassInfo& staticClassInfo();
    explicit PimoraError(platform::String message = {}, int id = 0);
};

}  // namespace pimora
