/*
 * Supplies the class record that the engine's logger is looked up with.
 */
#include "pimora/soundEngine/PimoraSoundEngine.hpp"

namespace pimora {

const platform::ClassInfo& PimoraSoundEngine::staticClassInfo() {
    static const platform::ClassInfo info(u"soundEngine::PimoraSoundEngine");
    return info;
}

}  // namespace pimora
