/*
 * Drives a tutorial run as a chain of sections, each ended by one awaited event. init obtains the
 * lessons, from memory, an XML object or a URL, and signals readiness; activateNextLesson then
 * leaves the current section, waits out its pause and lets continueLeaving choose and activate the
 * next. The OK, click, element and stage handlers lead back through finishAndMoveOn, while a
 * screen change activates a section that was held for it. Finished flags on the shared records
 * carry the progress, so they must be reset before a replay, and dropWaits must clear the old
 * listeners and timer before new ones are set.
 */
#include "pimora/pimoraTutorialModule/parser/TutorialParser.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/gui/interfaces/IClickable.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/TutorialEnum.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialFileReader.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/GrayOutAll.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightSquere.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightedCircle.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/MouseMover.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLUtil.hpp"

namespace pimora {

using platform::String;

const platform::ClassInfo& TutorialParser::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.parser::TutorialParser");
    return info;
}

namespace {

constexpr char16_t CATEGORY[] = u"TUTORIAL_EVENT";

// Tutorial files may write the word "null" where they mean no name, so it counts the same as an
// empty string.
bool named(const String& name) { return !name.empty() && name != TutorialEnum::null_action; }

String decimal(uint32_t v) { return platform::Number::toString(double(v)); }

}  // namespace

std::shared_ptr<TutorialParser> TutorialParser::InstancePtr() {
    return platform::ProcessState::shared<TutorialParser>([] { return std::make_shared<TutorialParser>(Key{}); });
}

TutorialParser& TutorialParser::Instance() { return *InstancePtr(); }

TutorialParser::~TutorialParser() {
    // The timer and loader callbacks hold only weak pointers and would find no parser after this;
    // cancelling them here ends work that has no receiver left.
    if (m_pausePending) TimerUtils::clearTimeOut(m_pause);
    if (m_loader) m_loader->close();
}

// --- starting

void TutorialParser::init(std::function<void()> onReady, std::function<void()> onComplete) {
    m_onReady = std::move(onReady);
    m_onComplete = std::move(onComplete);
    TutorialWindow& window = TutorialWindow::Instance();
    window.addEventListener(TutorialWindow::OK_CLICKED_EVENT, platform::bind(this, &TutorialParser::onOkClicked));
    // The old run's waits go first, a file still loading for it included: its arrival must not
    // take over this run.
    dropWaits();
    // Once a file has been read, a new run reuses its records and calls the ready callback before
    // init returns. On the first run readiness arrives through the MouseMover callback instead.
    if (m_fileRead) {
        disposeAllMarkers();
        window.reset();
        reinitiateTutorial();
        // The callback is copied to a local first, so that it may call init again and replace
        // m_onReady without destroying the function being run.
        if (const auto ready = m_onReady) ready();
        return;
    }
    // A quit before the first run released the window's content.
    if (!window.contentLayer()) window.reset();
    // An XML object takes precedence over a URL. With neither, an empty element goes to readFile,
    // which reports it through the logger.
    if (TutorialSettings::TUTORIALS_XML)
        readFile(TutorialSettings::TUTORIALS_XML);
    else if (!TutorialSettings::TUTORIALS_XML_URL().empty())
        loadFile(TutorialSettings::TUTORIALS_XML_URL());
    else
        readFile(platform::XmlElement());
}

void TutorialParser::loadFile(const String& url) {
    m_loader = platform::URLLoader::create();
    std::weak_ptr<TutorialParser> weak = weak_from_this();
    // Shared by the load errors and the parse error. It drops the loader, leaving m_fileRead
    // false, so a later init tries to obtain the file again. The URL is logged without its query.
    auto failed = [weak, url](const String& why) {
        auto self = weak.lock();
        if (!self) return;
        self->m_loader.reset();
        PimoraTutorialModule::logger()->fatal(u"Tutorial file at '" + platform::urlWithoutQuery(url) +
                                              u"' could not be read: " + why);
    };
    m_loader->addEventListener(platform::EventType::COMPLETE, [weak, failed](platform::Event&) {
        auto self = weak.lock();
        // An empty m_loader means that dropWaits has already given up this load, so a late arrival
        // must not replace the lessons.
        if (!self || !self->m_loader) return;
        const String text = self->m_loader->dataAsString();
        platform::XmlElement root;
        try {
            root = platform::XmlDocument::parse(text).root();
        } catch (const platform::Error& error) {
            failed(error.message);
            return;
        }
        self->m_loader.reset();
        // Keeping the parsed root makes a later init take the XML branch and not load the URL
        // again, even if m_fileRead has not been set yet.
        TutorialSettings::TUTORIALS_XML = root;
        self->readFile(TutorialSettings::TUTORIALS_XML);
    });
    auto onError = [failed](platform::Event& e) {
        auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
        failed(error ? error->text : String(e.type()));
    };
    m_loader->addEventListener(platform::IOErrorEvent::IO_ERROR, onError);
    m_loader->addEventListener(platform::SecurityErrorEvent::SECURITY_ERROR, onError);
    m_loader->load(platform::URLRequest(url));
}

void TutorialParser::readFile(const platform::XmlElement& xml) {
    if (!xml) PimoraTutorialModule::logger()->exception(u"Tutorial XML was null!", u"TutorialParser");
    TutorialFileReader::Contents contents = TutorialFileReader::read(xml);
    m_lessons = std::move(contents.lessons);
    m_exit = std::move(contents.exit);
    std::weak_ptr<TutorialParser> weak = weak_from_this();
    // m_fileRead is set only when the mouse mover reports back, so an init that comes before then
    // reads the XML again and does not replay half-prepared lessons.
    MouseMover::Instance().init([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->m_fileRead = true;
        if (const auto ready = self->m_onReady) ready();
    });
}

void TutorialParser::reinitiateTutorial() {
    for (const auto& lesson : m_lessons) {
        lesson->isFinished = false;
        for (const auto& section : lesson->sections) section->isFinished = false;
    }
    // The number must go back to 0 or nextLesson would reject the first lesson: after a run that
    // ended at id 3, a lesson with id 1 would fail the comparison and end the replay at once.
    m_currentLessonNumber = 0;
    m_current.reset();
    m_awaited.reset();
    m_between = false;
    m_activationFailed = false;
    TutorialSettings::TUTORIAL_DONE = false;
}

// --- choosing

TutorialDescPtr TutorialParser::nextLesson() {
    // Only the first unfinished lesson in file order is considered, so ids must not decrease. With
    // ids 1, 3, 2 the run ends after lesson 3, because 2 is below the current number 3. Equal ids
    // are accepted.
    for (const auto& lesson : m_lessons) {
        if (lesson->isFinished) continue;
        if (lesson->id >= m_currentLessonNumber) {
            m_currentLessonNumber = lesson->id;
            return lesson;
        }
        TutorialSettings::TUTORIAL_DONE = true;
        return nullptr;
    }
    return nullptr;
}

TutorialSectionDescriptorPtr TutorialParser::nextSection() {
    // Each turn either returns a section or finishes one lesson, so the loop ends. A lesson
    // without sections is reported as complete and passed over. Sections go by file order and
    // flag; their sectionID plays no part.
    for (;;) {
        TutorialDescPtr lesson = nextLesson();
        if (!lesson) return nullptr;
        for (const auto& section : lesson->sections)
            if (!section->isFinished) return section;
        report(AnalyticsEnum::TUT_LESSON_COMPLETE, lesson->lessonID, lesson->lessonID, String());
        lesson->isFinished = true;
    }
}

// --- leaving a section

void TutorialParser::activateNextLesson() {
    // With no current section there is no post function to call and no pause, so the step goes
    // straight to choosing the first unfinished section.
    if (m_current) invoke(m_current->postSection);
    // While this is set, onOkClicked ignores OK; otherwise a click during the pause would leave
    // the same section twice and call its post function again.
    m_between = true;
    // This has to precede setting the pause timer, because dropWaits cancels a pending pause.
    dropWaits();
    if (m_current && m_current->pause > 0) {
        std::weak_ptr<TutorialParser> weak = weak_from_this();
        m_pause = TimerUtils::setTimeOut(
            [weak] {
                if (auto self = weak.lock()) {
                    // The timer has fired, so the flag is cleared before moving on and dropWaits
                    // will not try to cancel a spent timer.
                    self->m_pausePending = false;
                    self->continueLeaving();
                }
            },
            m_current->pause);
        m_pausePending = true;
        return;
    }
    continueLeaving();
}

void TutorialParser::continueLeaving() {
    m_current = nextSection();
    m_between = false;
    m_activationFailed = false;
    if (!m_current) {
        complete();
        return;
    }
    // Such a section is chosen but not activated yet: its text, pre function and markers wait
    // until onScreenChange calls activateSection for the same m_current.
    if (m_current->action == TutorialEnum::WindowEvent) {
        TutorialWindow& window = TutorialWindow::Instance();
        window.hide();
        disposeAllMarkers();
        window.delayInSec(m_current->delay);
        if (ScreenManager::isSupported()) {
            auto manager = ScreenManager::InstancePtr();
            manager->addEventListener(ScreenEvent::SCREEN_CHANGE, platform::bind(this, &TutorialParser::onScreenChange));
            m_screenManager = manager;
        }
        return;
    }
    activateSection(*m_current);
}

void TutorialParser::complete() {
    TutorialSettings::ENABLE_MOUSE(true);
    TutorialSettings::TUTORIAL_DONE = true;
    report(AnalyticsEnum::TUT_COMPLETE, std::nullopt, String(), String());
    // A local copy again, since the completion callback may start a new run, which replaces
    // m_onComplete.
    if (const auto callback = m_onComplete) callback();
}

void TutorialParser::finishAndMoveOn() {
    // The flag must be set before the next choice, or nextSection would return this same section
    // again.
    if (m_current) m_current->isFinished = true;
    activateNextLesson();
}

// --- activating a section

void TutorialParser::activateSection(TutorialSectionDescriptor& section) {
    try {
        // The pre function runs before the text is expanded, so it can still file the variables
        // that the text names.
        invoke(section.preSection);
        TutorialWindow& window = TutorialWindow::Instance();
        window.show();
        // If the host has never submitted a variable or function there is no externalizer, and the
        // text is shown with its tokens as written.
        window.setText(m_externalizer ? m_externalizer->replaceText(section.text) : section.text);
        window.okAnnotation(section.okAnnotation);
        window.location(section.tutorialWindowLocation);
        window.delayInSec(section.delay);
        PimoraTutorialModule::logger()->info(u"Current lesson's action is set to: " + section.action);
        if (named(section.attachedItemID))
            elementPath(section);
        else
            pathWithoutElement(section);
    } catch (...) {
        // A failure, such as an undefined variable, may leave the section without its wait. The
        // flag lets OK finish it whatever its action, so the run can continue; the error still
        // reaches the caller.
        m_activationFailed = true;
        throw;
    }
}

void TutorialParser::elementPath(TutorialSectionDescriptor& section) {
    disposeAllMarkers();
    const String& id = section.attachedItemID;
    auto element = std::dynamic_pointer_cast<GuiElement>(GuiComponents::getComponentByID(id));
    if (!element)
        PimoraTutorialModule::logger()->exception(
            u"GuiElement named '" + id + u"' was not found! cannot preform tutorial phase '" + decimal(section.sectionID) +
                u"' in tutorial section named: '" + (section.tutorial ? section.tutorial->lessonID : String()) + u"'",
            u"TutorialParser");
    if (section.action == TutorialEnum::Click) {
        // For a click the listener sits on the stage and m_awaitedType stays empty, which tells
        // dropWaits that the element itself has no listener to remove.
        m_awaited = element;
        if (const auto& stage = GuiModuleSettings::STAGE_REF()) {
            stage->addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &TutorialParser::onStageClick));
            m_clickStage = stage;
        }
    } else if (section.action != TutorialEnum::null_action) {
        // Every other action word is used directly as an event type on the element. The type is
        // kept because removing the listener needs the same string.
        m_awaited = element;
        m_awaitedType = section.action;
        element->addEventListener(section.action, platform::bind(this, &TutorialParser::onElementEvent));
    }
    for (const String& entry : section.visualAction) {
        PimoraTutorialModule::logger()->info(u"Current lesson's visual action is set to: " + entry);
        showVisual(entry, section, element);
    }
}

void TutorialParser::showVisual(const String& entry, TutorialSectionDescriptor& section, const GuiElementPtr& element) {
    const bool click = section.action == TutorialEnum::Click;
    if (entry == TutorialEnum::HighlightRound) {
        HighlightedCircle::Istance().show(*element);
    } else if (entry == TutorialEnum::HighlightRect) {
        HighlightSquere::Istance().show(*element);
    } else if (entry == TutorialEnum::ArrowTop || entry == TutorialEnum::ArrowBottom || entry == TutorialEnum::ArrowLeft ||
               entry == TutorialEnum::ArrowRight) {
        // A click section passes a life of 0 and the label "Click!". Others pass the delay plus 2,
        // so a delay of 3 gives 5, with no label.
        const double life = click ? 0 : double(section.delay) + 2;
        auto arrow = platform::make<JumpingArrow>(element, life, JumpingArrow::parseLocation(entry), true,
                                                  click ? String(u"Click!") : String());
        TutorialSettings::TutorialLayer()->addChild(arrow);
        arrow->calcLocation();
        // Arrows and glows are kept in lists because there can be several at once, and
        // disposeAllMarkers needs them to take them down.
        m_arrows.push_back(arrow);
    } else if (entry == TutorialEnum::OscillatingGlow) {
        m_glows.push_back(std::make_shared<DimmingGlow>(element, TutorialSettings::GLOW_COLOR));
    } else if (entry == TutorialEnum::MouseMove) {
        MouseMover::Instance().MoveMouse(*element, nullptr);
    } else if (named(entry)) {
        PimoraTutorialModule::logger()->exception(
            u"No VisualAction called '" + entry +
                u"'. Availble visual actions are: 'HighlightRound', 'HighlightRect', 'ArrowTop', 'ArrowBottom', "
                u"'ArrowLeft', 'ArrowRight', 'OscillatingGlow', 'MouseMove'",
            u"TutorialParser");
    }
}

void TutorialParser::pathWithoutElement(TutorialSectionDescriptor& section) {
    if (section.action != TutorialEnum::null_action) {
        if (const auto& stage = GuiModuleSettings::STAGE_REF()) {
            // The file's "Click" is translated to the platform's click event type, while other
            // words serve as event types unchanged. The resulting string is kept for the removal
            // in onStageWait and dropWaits.
            m_stageWaitType = section.action == TutorialEnum::Click ? String(platform::MouseEvent::CLICK) : section.action;
            stage->addEventListener(m_stageWaitType, platform::bind(this, &TutorialParser::onStageWait));
            m_waitStage = stage;
        }
    }
    disposeAllMarkers();
    // The section counts as finished as soon as it is shown, but it stays current until its event
    // or OK arrives, so its post function and pause still apply.
    section.isFinished = true;
}

// --- waits

void TutorialParser::onOkClicked(platform::Event&) {
    if (m_between) return;
    // When the section waits for another action, OK only hides the window and the wait stays in
    // place.
    if (m_current && (m_current->onGreatClickNext || m_activationFailed))
        finishAndMoveOn();
    else
        TutorialWindow::Instance().hide();
}

void TutorialParser::onStageClick(platform::Event&) {
    auto stage = m_clickStage.lock();
    if (!stage || !m_awaited || !m_current) return;
    const double px = stage->mouseX(), py = stage->mouseY();
    // Pointer and bounds are both taken in stage coordinates. A click elsewhere returns early with
    // the listener still in place, so the user can try again.
    if (!m_awaited->getBounds(stage.get()).contains(px, py)) return;
    TutorialWindow& window = TutorialWindow::Instance();
    // The tutorial window may cover the element, and a click on the window must not count as a
    // click on what lies under it.
    if (window.isVisible() && window.getBounds(stage.get()).contains(px, py)) return;
    // The listener goes before the simulated click, so a click event raised by it cannot enter
    // this handler again.
    stage->removeEventListener(platform::MouseEvent::CLICK, platform::bind(this, &TutorialParser::onStageClick));
    m_clickStage.reset();
    const String id = m_current->attachedItemID;
    PimoraTutorialModule::logger()->info(u"GuiElement with id: '" + id + u"' was clicked");
    // An element that is missing by now or is not clickable gives a null cast; the simulated click
    // is skipped and the section still ends.
    if (auto* clickable = dynamic_cast<IClickable*>(GuiComponents::getComponentByID(id).get())) clickable->simulateClick();
    finishAndMoveOn();
}

void TutorialParser::onStageWait(platform::Event&) {
    // The wait is good for one event: without the removal, the next event of this type would
    // finish the following section too.
    if (auto stage = m_waitStage.lock())
        stage->removeEventListener(m_stageWaitType, platform::bind(this, &TutorialParser::onStageWait));
    m_waitStage.reset();
    finishAndMoveOn();
}

void TutorialParser::onElementEvent(platform::Event&) {
    if (m_awaited) m_awaited->removeEventListener(m_awaitedType, platform::bind(this, &TutorialParser::onElementEvent));
    finishAndMoveOn();
}

void TutorialParser::onScreenChange(platform::Event&) {
    // The listener is removed before activation, so later screen changes do not start the section
    // over.
    if (auto manager = m_screenManager.lock())
        manager->removeEventListener(ScreenEvent::SCREEN_CHANGE, platform::bind(this, &TutorialParser::onScreenChange));
    m_screenManager.reset();
    if (m_current) activateSection(*m_current);
}

void TutorialParser::dropWaits() {
    // Stages and the screen manager are held weakly; if one is gone, there is no listener left to
    // remove and only the pointer is reset. Calling this with nothing pending changes nothing.
    if (auto stage = m_clickStage.lock())
        stage->removeEventListener(platform::MouseEvent::CLICK, platform::bind(this, &TutorialParser::onStageClick));
    m_clickStage.reset();
    if (auto stage = m_waitStage.lock())
        stage->removeEventListener(m_stageWaitType, platform::bind(this, &TutorialParser::onStageWait));
    m_waitStage.reset();
    // An awaited element with an empty type belongs to a click section, whose listener was on the
    // stage and is removed above.
    if (m_awaited && !m_awaitedType.empty())
        m_awaited->removeEventListener(m_awaitedType, platform::bind(this, &TutorialParser::onElementEvent));
    m_awaited.reset();
    m_awaitedType.clear();
    if (auto manager = m_screenManager.lock())
        manager->removeEventListener(ScreenEvent::SCREEN_CHANGE, platform::bind(this, &TutorialParser::onScreenChange));
    m_screenManager.reset();
    if (m_pausePending) TimerUtils::clearTimeOut(m_pause);
    m_pausePending = false;
    if (m_loader) m_loader->close();
    m_loader.reset();
}

// --- quitting, markers, exit popup

void TutorialParser::quit() {
    // Quitting calls neither the post function nor the completion callback. Lessons and the host's
    // variables and functions are kept, and the progress flags are reset by the next init.
    disposeAllMarkers();
    dropWaits();
    m_between = false;
    TutorialWindow::Instance().destroy();
}

void TutorialParser::disposeAllMarkers() {
    // The lists are emptied into locals before anything is destroyed, so a nested call finds them
    // empty and destroys nothing twice.
    std::vector<JumpingArrowPtr> arrows;
    arrows.swap(m_arrows);
    for (const auto& arrow : arrows) arrow->destroy();
    std::vector<DimmingGlowPtr> glows;
    glows.swap(m_glows);
    for (const auto& glow : glows) glow->destroy();
    // Destroying one that shows nothing does nothing, so those not made yet are not made.
    if (auto circle = platform::ProcessState::findShared<HighlightedCircle>()) circle->destroy();
    if (auto gray = platform::ProcessState::findShared<GrayOutAll>()) gray->destroy();
    if (auto square = platform::ProcessState::findShared<HighlightSquere>()) square->destroy();
}

void TutorialParser::showExitPopup(const std::function<void()>& quitFunction) {
    TutorialWindow::Instance().showExitPopup(m_exit, quitFunction);
}

void TutorialParser::invoke(const String& name) {
    // Without an externalizer a named function is skipped silently; once one exists, an unknown
    // name raises TutorialFunctionMismatch.
    if (m_externalizer && named(name)) m_externalizer->invokeFunction(name);
}

void TutorialParser::invokePauseFunction() {
    // The exit record is null until a file has been read, and the four exit calls do nothing until
    // then.
    if (m_exit) invoke(m_exit->pauseFunction);
}
void TutorialParser::invokeYesFunction() {
    if (m_exit) invoke(m_exit->okFunction);
}
void TutorialParser::invokeNoFunction() {
    if (m_exit) invoke(m_exit->cancelFunction);
}
void TutorialParser::invokeContinueFunction() {
    if (m_exit) invoke(m_exit->continueFunction);
}

// --- host values and reports

void TutorialParser::submitTextVariables(const String& key, const std::optional<String>& value) {
    // Created by whichever submit call comes first, so the host can file its values before a run
    // starts.
    if (!m_externalizer) m_externalizer = std::make_shared<TutorialExternalizer>();
    m_externalizer->submitVariable(key, value);
}

void TutorialParser::submitFunctionDefinition(const String& key, std::function<void()> function) {
    if (!m_externalizer) m_externalizer = std::make_shared<TutorialExternalizer>();
    m_externalizer->submitFunction(key, std::move(function));
}

String TutorialParser::concurrentInfo() const {
    if (!m_current) return String();
    // For section 3 of lesson 2 named "Intro" this gives "LESSON:2_Intro||PART:3".
    return u"LESSON:" + (m_current->tutorial ? decimal(m_current->tutorial->id) + u"_" + m_current->tutorial->lessonID
                                             : String(u"_")) +
           u"||PART:" + decimal(m_current->sectionID);
}

String TutorialParser::concurrentSectionID() const { return m_current ? decimal(m_current->sectionID) : String(); }

String TutorialParser::concurrentLessonID() const {
    return m_current && m_current->tutorial ? m_current->tutorial->lessonID : String();
}

void TutorialParser::report(const String& action, const std::optional<String>& label, const String& lesson,
                            const String& section) {
    // The two receivers are checked separately, so either can get the report without the other.
    // Only the first takes the label, and only the second the lesson and section.
    if (Analytics::isReady()) Analytics::trackEvent(CATEGORY, action, label);
    if (auto engine = Analytics::pimoraAnalytics()) engine->tutorial(lesson, section, action);
}

}  // namespace pimora
