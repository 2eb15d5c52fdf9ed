#pragma once
#include "platform/core/ClassInfo.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

// Raised by a singleton made other than through its getter. In C++ the singletons' constructors
// are private, so nothing in the SDK can reach the case; the class stays for callers that
// report the same misuse of their own singletons.
class SingletonInstanciationError : public platform::Error {
public:
    static const platform::ClassInfo& staticClassInfo();
    explicit SingletonInstanciationError(platform::String message = u"Cannot instantiate singleton class", int id = 0);
};

}  // namespace pimora
