#pragma once
// The tutorial engine: reads the tutorial file once, then walks its lessons and sections in
// file order. For each section it fills the message window, points at the element the section
// names by registry ID with the section's markers, and waits for what ends the section: OK (or
// the countdown), a click on the element, an event of the element or of the stage, or a screen
// change. Lessons run while their numbers do not fall; an unfinished lesson numbered below the
// current one ends the run.
//
// Once a section is left, OK and that section's waits are dropped until the next section is
// current, and at most one pause between sections is pending. A section whose activation
// failed (an element ID that is not registered, a word that is no visual) is ended by OK, so a
// run never leaves the app without a way on. A new start while a run is going first drops
// every wait of the old run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/pimoraTutorialModule/descriptors/TutorialDesc.hpp"
#include "pimora/pimoraTutorialModule/descriptors/TutorialExitDescriptor.hpp"
#include "pimora/pimoraTutorialModule/descriptors/TutorialSectionDescriptor.hpp"
#include "pimora/pimoraTutorialModule/external/TutorialExternalizer.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/DimmingGlow.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/JumpingArrow.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {
class URLLoader;
class Stage;
}  // namespace platform

namespace pimora {

class TutorialParser : public std::enable_shared_from_this<TutorialParser> {
    struct Key {};

public:
    static const platform::ClassInfo& staticClassInfo();
    explicit TutorialParser(Key) {}
    ~TutorialParser();
    static TutorialParser& Instance();
    static std::shared_ptr<TutorialParser> InstancePtr();

    void init(std::function<void()> onReady, std::function<void()> onComplete);
    void activateNextLesson();
    void showExitPopup(const std::function<void()>& quitFunction);
    void reinitiateTutorial();
    void invokePauseFunction();
    void invokeYesFunction();
    void invokeNoFunction();
    void invokeContinueFunction();
    void quit();
    void submitTextVariables(const platform::String& key, const std::optional<platform::String>& value);
    void submitFunctionDefinition(const platform::String& key, std::function<void()> function);
    platform::String concurrentInfo() const;
    platform::String concurrentSectionID() const;
    platform::String concurrentLessonID() const;
    void disposeAllMarkers();
    // The report of a moment of the run to both analytics engines, each only when it is ready:
    // category "TUTORIAL_EVENT" with the action and label; lesson, section and the action.
    static void report(const platform::String& action, const std::optional<platform::String>& label,
                       const platform::String& lesson, const platform::String& section);

    // For hosts and tests.
    bool fileRead() const { return m_fileRead; }
    const std::vector<TutorialDescPtr>& lessons() const { return m_lessons; }
    const TutorialExitDescriptorPtr& exitDescriptor() const { return m_exit; }
    const TutorialSectionDescriptorPtr& currentSection() const { return m_current; }
    uint32_t currentLessonNumber() const { return m_currentLessonNumber; }
    const std::shared_ptr<TutorialExternalizer>& externalizer() const { return m_externalizer; }
    const std::vector<JumpingArrowPtr>& arrows() const { return m_arrows; }
    const std::vector<DimmingGlowPtr>& glows() const { return m_glows; }
    bool pausePending() const { return m_pausePending; }

private:
    void readFile(const platform::XmlElement& xml);
    void loadFile(const platform::String& url);
    void invoke(const platform::String& name);
    TutorialDescPtr nextLesson();
    TutorialSectionDescriptorPtr nextSection();
    void continueLeaving();
    void complete();
    void activateSection(TutorialSectionDescriptor& section);
    void elementPath(TutorialSectionDescriptor& section);
    void pathWithoutElement(TutorialSectionDescriptor& section);
    void showVisual(const platform::String& entry, TutorialSectionDescriptor& section, const GuiElementPtr& element);
    void dropWaits();
    void finishAndMoveOn();

    void onOkClicked(platform::Event& e);
    void onStageClick(platform::Event& e);
    void onStageWait(platform::Event& e);
    void onElementEvent(platform::Event& e);
    void onScreenChange(platform::Event& e);

    std::vector<TutorialDescPtr> m_lessons;
    TutorialExitDescriptorPtr m_exit;
    TutorialSectionDescriptorPtr m_current;
    uint32_t m_currentLessonNumber = 0;
    bool m_fileRead = false;
    std::function<void()> m_onReady;
    std::function<void()> m_onComplete;
    GuiElementPtr m_awaited;
    platform::String m_awaitedType;
    std::shared_ptr<TutorialExternalizer> m_externalizer;
    std::vector<JumpingArrowPtr> m_arrows;
    std::vector<DimmingGlowPtr> m_glows;

    std::weak_ptr<platform::Stage> m_clickStage;    // listening to every click (element sections)
    std::weak_ptr<platform::Stage> m_waitStage;     // listening for m_stageWaitType (no element)
    platform::String m_stageWaitType;
    std::weak_ptr<platform::EventDispatcher> m_screenManager;
    uint32_t m_pause = 0;
    bool m_pausePending = false;
    bool m_between = false;
    bool m_activationFailed = false;
    std::shared_ptr<platform::URLLoader> m_loader;
};

}  // namespace pimora
