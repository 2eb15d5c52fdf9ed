/*
 * Gives the error for a missing or failing callback its class name and puts a fixed prefix before
 * each message, ahead of the caller's details.
 */
#include "pimora/pimoraTutorialModule/external/error/TutorialFunctionMismatch.hpp"

namespace pimora {

const platform::ClassInfo& TutorialFunctionMismatch::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.external.error::TutorialFunctionMismatch");
    return info;
}

TutorialFunctionMismatch::TutorialFunctionMismatch(const platform::String& message)
    : platform::Error(u"PimoraTutorialModule::Tutorial Function Mismatch Error: " + message) {}

}  // namespace pimora
