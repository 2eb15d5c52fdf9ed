#pragma once
#include "platform/core/ClassInfo.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

// A section text names a variable the host has not filed.
class TutorialVarMismatch : public platform::Error {
public:
    static const platform::ClassInfo& staticClassInfo();
    explicit TutorialVarMismatch(const platform::String& message = {}, int id = 0);
};

}  // namespace pimora
