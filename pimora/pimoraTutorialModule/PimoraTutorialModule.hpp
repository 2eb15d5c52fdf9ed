#pragma once
#include "platform/core/ProcessState.hpp"
// The static front of the tutorial module, as far as the SDK initiator reaches it: init reads
// the module's settings section and calls back before it returns, and the GUI module's class
// can be handed over for the tutorial engine's later use. The class can also be instantiated,
// so that a module list may name it by an instance.
#include <functional>
#include <memory>

#include "platform/core/HasClassInfo.hpp"
#include "platform/core/XmlElement.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class Logger;

class PimoraTutorialModule : public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    // Refused through the logger: no stage ("stage reference was null. Pimora must have a stage
    // reference!"), no callback ("onComplete method is null. Pimora must have a on complete
    // method reference!"). Stores the stage, reads every child of the section by its `name` and
    // `value` attributes (none to read without a section), marks the module initiated and calls
    // onComplete once, all before returning.
    static void init(const std::shared_ptr<platform::Stage>& stage, const std::function<void()>& onComplete,
                     const platform::XmlElement& settingsXML = {});
    static bool IsInitiated() { return statics().s_initiated; }
    // Stores the GUI module's class in the tutorial settings; nothing else happens.
    static void guiModule(const platform::ClassInfo* clazz);

    static std::shared_ptr<Logger> logger();

private:
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        bool s_initiated = false;
        std::function<void()> s_onComplete;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora
