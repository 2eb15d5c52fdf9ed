/*
 * Gives the error for an undefined text variable its class name, prefixes the message and hands
 * the id on to the base error.
 */
#include "pimora/pimoraTutorialModule/external/error/TutorialVarMismatch.hpp"

namespace pimora {

const platform::ClassInfo& TutorialVarMismatch::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.external.error::TutorialVarMismatch");
    return info;
}

TutorialVarMismatch::TutorialVarMismatch(const platform::String& message, int id)
    : platform::Error(u"PimoraTutorialModule::Tutorial Var Mismatch Error: " + message, id) {}

}  // namespace pimora
