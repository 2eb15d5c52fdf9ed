/*
 * Works like the module's plain error but under its own fixed name, so a handler can tell
 * singleton misuse from other failures.
 */
#include "pimora/guiModule/errors/SingletonInstanciationError.hpp"

namespace pimora {

const platform::ClassInfo& SingletonInstanciationError::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.errors::SingletonInstanciationError");
    return info;
}

SingletonInstanciationError::SingletonInstanciationError(platform::String message, int id)
    : platform::Error(u"SingletonInstanciationError", std::move(message), id) {}

}  // namespace pimora
