#pragma once
#include "platform/core/ClassInfo.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

// A tutorial file names a callback the host has not filed, or the callback failed.
class TutorialFunctionMismatch : public platform::Error {
public:
    static const platform::ClassInfo& staticClassInfo();
    explicit TutorialFunctionMismatch(const platform::String& message);
};

}  // namespace pimora
