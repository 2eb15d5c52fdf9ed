#pragma once
// The static front of the tutorial module, an SDK module that runs scripted on-screen lessons
// over any screen of a host app. The SDK initiator calls init with the `tutorialSettings`
// section and, once every listed module has started, hands over the GUI module's class, whose
// pointer switch the module turns off while a run goes. The host then starts runs, feeds the
// engine its text variables and callbacks by name, and may quit a run at any time. The class
// can also be instantiated, so that a module list may name it by an instance.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/HasClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/XmlElement.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class Logger;

// The record behind PimoraTutorialModule's statics (outside the class, so that its default member
// initialisers are complete where ProcessFields needs them).
struct PimoraTutorialModuleFields {
    bool initiated = false;
    std::function<void()> onComplete;
};

class PimoraTutorialModule : public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    // Refused through the logger: no stage ("stage reference was null. Pimora must have a stage
    // reference!"), no callback ("onComplete method is null. Pimora must have a on complete
    // method reference!"). Stores the stage, reads the section (XMLParser), marks the module
    // initiated and calls onComplete once, all before returning. May run again.
    static void init(const std::shared_ptr<platform::Stage>& stage, const std::function<void()>& onComplete,
                     const platform::XmlElement& settingsXML = {});
    static bool IsInitiated() { return s_fields->initiated; }
    // Throws unless the module is initiated.
    static void validateInitialization();
    // Starts a run from the file at the location or from the XML object (exactly one of them).
    // The file is read the first time only; later runs replay the lessons read then.
    static void startTutorial(const platform::String& tutorialXMLLocation,
                              const std::function<void()>& onCompleteTutorial = nullptr,
                              const platform::XmlElement& xml = {});
    static void submitTextVariables(const platform::String& key, const std::optional<platform::String>& value);
    static void submitFunctionDefinition(const platform::String& key, std::function<void()> function);
    // Ends the running tutorial at once; safe to run twice.
    static void quitTutorials();
    // Stores the GUI module's class in the tutorial settings.
    static void guiModule(const platform::ClassInfo* clazz);

    static std::shared_ptr<Logger> logger();

    // Tests only, until every fixture resets the whole process state: the module's slots
    // dropped and its records back to their first values.
    static void resetForTests();

private:
    using Fields = PimoraTutorialModuleFields;
    static inline platform::ProcessFields<Fields> s_fields;
    static void startStep();
};

}  // namespace pimora
