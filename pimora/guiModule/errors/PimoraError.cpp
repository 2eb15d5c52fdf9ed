/*
 * Gives the error its class record and passes the fixed name, message and number on to the
 * platform error.
 */
#include "pimora/guiModule/errors/PimoraError.hpp"

namespace pimora {

const platform::ClassInfo& PimoraError::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.errors::PimoraError");
    return info;
}

PimoraError::PimoraError(platform::String message, int id) : platform::Error(u"PimoraError", std::move(message), id) {}

}  // namespace pimora
