#pragma once
// The tutorial module's process-wide settings and state, read by the module's classes at the
// moment they need a value: the stage, the GUI module's class (injected by the SDK initiator)
// and the settings read from the `tutorialSettings` section, by name.
#include <map>
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class TutorialSettings {
public:
    static const platform::ClassInfo& staticClassInfo();
    TutorialSettings() = delete;

    // Fixed storage of the process state, reset in place.
    struct Fields {
        std::shared_ptr<platform::Stage> STAGE_REF;
        const platform::ClassInfo* GUI_MODULE = nullptr;
        std::map<platform::String, platform::String> VALUES;
    };
    static inline platform::ProcessFields<Fields> s_fields;

    static inline std::shared_ptr<platform::Stage>& STAGE_REF = s_fields->STAGE_REF;
    // The GUI module's class, once the initiator has handed it over (null before).
    static inline const platform::ClassInfo*& GUI_MODULE = s_fields->GUI_MODULE;
    // Every setting of the section: the `value` attribute under the `name` attribute (a name
    // given twice keeps its later value).
    static inline std::map<platform::String, platform::String>& VALUES = s_fields->VALUES;
};

}  // namespace pimora
