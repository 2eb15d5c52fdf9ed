#pragma once
// The tutorial module's process-wide settings and state, read by the module's classes at the
// moment they need a value: the stage, the GUI module's class (injected by the SDK initiator)
// and the settings read from the `tutorialSettings` section, by name.
#include <map>
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class TutorialSettings {
public:
    static const platform::ClassInfo& staticClassInfo();
    TutorialSettings() = delete;

    static inline std::shared_ptr<platform::Stage> STAGE_REF;
    // The GUI module's class, once the initiator has handed it over (null before).
    static inline const platform::ClassInfo* GUI_MODULE = nullptr;
    // Every setting of the section: the `value` attribute under the `name` attribute (a name
    // given twice keeps its later value).
    static inline std::map<platform::String, platform::String> VALUES;

    // Tests only: no stage, no GUI module class, no settings.
    static void resetForTests();
};

}  // namespace pimora
