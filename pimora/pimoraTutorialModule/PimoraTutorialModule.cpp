/*
 * Fronts the tutorial system: it checks the caller's input, stores it in TutorialSettings and
 * leaves the running of lessons to the shared TutorialParser. init has the settings parsed and
 * then marks the module as initiated, which startTutorial requires. startTutorial gives the parser
 * startStep as its callback, and startStep blocks the mouse, shows the window and activates the
 * next lesson. quitTutorials undoes this and stops the parser.
 */
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"

#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialParser.hpp"
#include "pimora/pimoraTutorialModule/parser/XMLParser.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/GrayOutAll.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightSquere.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightedCircle.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/MouseMover.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(PimoraTutorialModule, u"pimoraTutorialModule::PimoraTutorialModule", nullptr)

std::shared_ptr<Logger> PimoraTutorialModule::logger() { return LoggerFactory::fromClass(staticClassInfo()); }

void PimoraTutorialModule::init(const std::shared_ptr<platform::Stage>& stage,
                                const std::function<void()>& onComplete, const platform::XmlElement& settingsXML) {
    if (!stage)
        logger()->exception(u"stage reference was null. Pimora must have a stage reference!", u"PimoraTutorialModule");
    if (!onComplete)
        logger()->exception(u"onComplete method is null. Pimora must have a on complete method reference!",
                            u"PimoraTutorialModule");
    // The stage and the callback are stored before parsing starts, as the function handed to
    // ParseXML captures nothing and finds the callback in s_fields.
    TutorialSettings::STAGE_REF = stage;
    s_fields->onComplete = onComplete;
    XMLParser::ParseXML(settingsXML, [] {
        // Set before the callback runs, so that the callback may already start a tutorial.
        s_fields->initiated = true;
        // The local copy keeps the function alive should the callback itself replace
        // s_fields->onComplete, as another init would.
        if (const auto callback = s_fields->onComplete) callback();
    });
}

void PimoraTutorialModule::validateInitialization() {
    if (!IsInitiated())
        logger()->exception(u"TutorialModule was not initialized! it will not work currectly. Start the SDK with "
                            u"PimoraTutorialModule in its module list before starting a tutorial.",
                            u"PimoraTutorialModule");
}

// Takes exactly one source, a location or an XML element; giving both or neither is reported as an
// exception.
void PimoraTutorialModule::startTutorial(const platform::String& tutorialXMLLocation,
                                         const std::function<void()>& onCompleteTutorial,
                                         const platform::XmlElement& xml) {
    validateInitialization();
    if (tutorialXMLLocation.empty() && !xml)
        logger()->exception(u"tutorialXMLLocation or XML object must be provided!", u"PimoraTutorialModule");
    if (!tutorialXMLLocation.empty() && xml)
        logger()->exception(
            u"Specify either tutorialXMLLocation or XML object in the 'PimoraTutorialModule.startTutorial()' method",
            u"PimoraTutorialModule");
    TutorialSettings::setTUTORIALS_XML_URL(tutorialXMLLocation);
    // Written on every start, so the XML of an earlier tutorial is replaced even when this one
    // comes from a location.
    TutorialSettings::TUTORIALS_XML = xml;
    // Reported before the parser is started, so there is no lesson or section to name yet;
    // quitTutorials passes both.
    TutorialParser::report(AnalyticsEnum::TUT_START, std::nullopt, platform::String(), platform::String());
    TutorialParser::Instance().init(&PimoraTutorialModule::startStep, onCompleteTutorial);
}

// Given to the parser as a plain callback, so it takes nothing and reaches the window and the
// parser through their shared instances. The window is on its layer before the lesson is
// activated.
void PimoraTutorialModule::startStep() {
    TutorialSettings::ENABLE_MOUSE(false);
    TutorialSettings::TutorialWindowLayer()->addChild(TutorialWindow::InstancePtr());
    TutorialParser::Instance().activateNextLesson();
}

// Unlike startTutorial, this and submitFunctionDefinition do not check for initialization; they go
// straight to the shared parser.
void PimoraTutorialModule::submitTextVariables(const platform::String& key,
                                               const std::optional<platform::String>& value) {
    TutorialParser::Instance().submitTextVariables(key, value);
}

void PimoraTutorialModule::submitFunctionDefinition(const platform::String& key, std::function<void()> function) {
    TutorialParser::Instance().submitFunctionDefinition(key, std::move(function));
}

void PimoraTutorialModule::quitTutorials() {
    TutorialParser& parser = TutorialParser::Instance();
    // Must come before parser.quit(), since the report reads the current lesson and section from
    // the parser.
    TutorialParser::report(AnalyticsEnum::TUT_QUIT, parser.concurrentInfo(), parser.concurrentLessonID(),
                           parser.concurrentSectionID());
    TutorialSettings::ENABLE_MOUSE(true);
    const auto window = TutorialWindow::InstancePtr();
    // The window is removed only from the module's own layer: with no parent, or inside some other
    // container, it is left where it is.
    if (auto* parent = window->parent(); parent && parent == TutorialSettings::s_fields->windowLayer.get())
        parent->removeChild(window);
    TutorialSettings::DISPOSE();
    parser.quit();
}

void PimoraTutorialModule::resetForTests() {
    // The shared objects are dropped before the static fields are reset, so a destructor that runs
    // here still finds the old fields.
    platform::ProcessState::dropShared<TutorialParser>();
    platform::ProcessState::dropShared<TutorialWindow>();
    platform::ProcessState::dropShared<MouseMover>();
    platform::ProcessState::dropShared<HighlightedCircle>();
    platform::ProcessState::dropShared<HighlightSquere>();
    platform::ProcessState::dropShared<GrayOutAll>();
    *TutorialSettings::s_fields = TutorialSettings::Fields{};
    *TutorialWindow::s_fields = TutorialWindow::Fields{};
    *s_fields = Fields{};
}

// Pimora's inject calls this after the listed modules have reported back, so during a boot the GUI
// class is not yet passed on while init runs.
void PimoraTutorialModule::guiModule(const platform::ClassInfo* clazz) { TutorialSettings::GUI_MODULE = clazz; }

}  // namespace pimora
