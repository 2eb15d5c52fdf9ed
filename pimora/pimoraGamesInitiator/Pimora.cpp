/*
 * Drives the boot as a chain of callbacks over state kept in Statics. init stores its arguments,
 * has the stage confirmed through the probe and starts the settings load; onSettingsLoaded files
 * the sections and enters loadNextModule. From there loadNextModule and onModuleComplete alternate
 * until the list is used up, and inject links the modules and calls the app. A failed settings
 * load ends the chain with a logged error. The debug overlay is separate from the chain, but needs
 * the confirmed stage before it can open.
 */
#include "pimora/pimoraGamesInitiator/Pimora.hpp"

#include "pimora/facebookAPI/FacebookConnection.hpp"
#include "pimora/guiModule/DebugLayer.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"

namespace pimora {

using platform::String;

const platform::ClassInfo& Pimora::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraGamesInitiator::Pimora");
    return info;
}

// The instance is asked first, since an entry made from one leaves m_class null. An entry made
// from a null shared pointer has neither and so counts as null.
const platform::ClassInfo* Pimora::Module::clazz() const {
    if (m_instance) return &m_instance->classInfo();
    return m_class;
}

std::shared_ptr<Logger> Pimora::logger() {
    // Fetched once: a later request would hand it the overlay's global printout, and every
    // line would reach the overlay twice (it gets them through the hook).
    if (!statics().s_logger) statics().s_logger = LoggerFactory::fromClass(staticClassInfo());
    return statics().s_logger;
}

void Pimora::print(const String& text, bool fatal) {
    if (fatal)
        logger()->fatal(text, u"Pimora");
    else
        logger()->info(text);
    if (statics().s_printout) statics().s_printout(u"<Pimora>" + text + u"</Pimora>");
}

// Takes the listeners off the settings loader and the stage probe, so that an event arriving after
// the slot has ended does not resume the boot.
void Pimora::teardown() {
    stopListeningToLoader();
    if (statics().s_stageProbe) statics().s_stageProbe->removeAllEventListeners();
}

// --- boot

void Pimora::init(const std::shared_ptr<platform::Stage>& stageRef, const String& xmlFileLocation,
                  Callback onCompleteSettings, const String& profiler, const String& /*fifth*/,
                  std::vector<Module> modules) {
    // Stored before the stage and the loader are touched, because the steps they trigger read
    // these values back from the statics.
    statics().s_onComplete = std::move(onCompleteSettings);
    statics().s_modules = std::move(modules);
    if (profiler == AUTO)
        statics().s_profile = SystemInformation::isDesktop() ? DESKTOP : SMARTPHONE_TOUCH;
    else
        statics().s_profile = profiler;
    statics().s_settingsLocation = xmlFileLocation;
    print(u"Passed params to global");

    if (!stageRef) throw platform::TypeError(u"Pimora.init needs the stage");
    // Must be set before addChild below: onAddedToStage runs inside that call and takes the stage
    // from here.
    statics().s_pendingStage = stageRef;
    statics().s_stageProbe = platform::make<platform::Sprite>();
    statics().s_stageProbe->addEventListener(platform::EventType::ADDED_TO_STAGE, platform::Listener(&Pimora::onAddedToStage));
    print(u"Verifying stage existance");
    stageRef->addChild(statics().s_stageProbe);

    print(u"Loading setting from xml");
    // On a repeated init this drops the earlier loader, so its late events cannot start the
    // modules a second time.
    stopListeningToLoader();
    statics().s_loader = platform::URLLoader::create();
    statics().s_loader->addEventListener(platform::EventType::COMPLETE, platform::Listener(&Pimora::onSettingsLoaded));
    statics().s_loader->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::Listener(&Pimora::onSettingsIOError));
    statics().s_loader->addEventListener(platform::SecurityErrorEvent::SECURITY_ERROR,
                               platform::Listener(&Pimora::onSettingsSecurityError));
    statics().s_loader->load(platform::URLRequest(statics().s_settingsLocation));
}

void Pimora::onAddedToStage(platform::Event&) {
    // The local copy keeps the probe alive while it is taken off the stage and its static
    // reference is reset.
    std::shared_ptr<platform::Sprite> probe = statics().s_stageProbe;
    probe->removeAllEventListeners();
    // From here on openOverlay can work; until now a debug(true) was merely remembered in s_debug.
    statics().s_stage = statics().s_pendingStage;
    statics().s_stage->setScaleMode(u"noScale");
    statics().s_stage->setAlign(u"TL");
    // Opened before the next line is printed, so "Stage verified" is the first boot line a newly
    // made overlay receives through the hook.
    if (statics().s_debug) openOverlay();
    print(u"Stage verified");
    if (probe->parent()) probe->parent()->removeChild(probe);
    statics().s_stageProbe.reset();
}

void Pimora::stopListeningToLoader() {
    if (!statics().s_loader) return;
    statics().s_loader->removeAllEventListeners();
    statics().s_loader.reset();
}

void Pimora::onSettingsLoaded(platform::Event&) {
    // The text is read out first, as the next call gives up the loader.
    String text = statics().s_loader ? statics().s_loader->dataAsString() : String();
    stopListeningToLoader();
    print(u"Settings XML loaded successfuly. Parsing data.");
    // A text that is not well-formed XML throws here: no module starts and no callback comes.
    platform::XmlDocument document = platform::XmlDocument::parse(platform::StringView(text));
    for (const platform::XmlElement& section : document.root().children())
        statics().s_sections.insert_or_assign(section.localName(), section);
    if (statics().s_overlay) statics().s_overlay->stageRef(statics().s_stage);
    print(u"Data parsing completed. loading modules.");
    // Counting restarts here, so a repeated boot begins at its first module again.
    statics().s_completedModules = 0;
    loadNextModule();
}

// The boot stops here: the error is logged as fatal, no module starts and the app's callback is
// not called. The text stays empty if the event is not an ErrorEvent.
void Pimora::onSettingsIOError(platform::Event& e) {
    auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
    stopListeningToLoader();
    print(u"Error loading setting from xml \"" + (error ? error->text : String()) + u"\"", true);
}

void Pimora::onSettingsSecurityError(platform::Event& e) {
    auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
    stopListeningToLoader();
    print(u"Security error loading setting from xml \"" + (error ? error->text : String()) + u"\"", true);
}

namespace {
// A section absent from the settings file is no error here: the module is given a
// default-constructed element and deals with it itself.
platform::XmlElement sectionOf(const std::map<String, platform::XmlElement>& sections, const String& name) {
    auto it = sections.find(name);
    return it == sections.end() ? platform::XmlElement() : it->second;
}
}  // namespace

// Starts the module at index s_completedModules. An empty list and a null entry both end in the
// error below, so the boot needs at least one module.
void Pimora::loadNextModule() {
    const platform::ClassInfo* clazz =
        statics().s_completedModules < statics().s_modules.size() ? statics().s_modules[statics().s_completedModules].clazz() : nullptr;
    if (!clazz) throw platform::Error(u"must provide at least reference to PimoraGuiModule in the init function!");
    // Raised before the module starts, because a module may report back from within its own start
    // and onModuleComplete compares this count. It therefore counts started modules: with two in
    // the list it is 1 when the first reports, so the second starts, and 2 when that one reports,
    // so inject runs.
    ++statics().s_completedModules;
    debugPrint(u"COMPLETED_MODULES " + platform::Number::toString(double(statics().s_completedModules)) + u"," +
               clazz->toString());

    // Modules are recognised by the address of their class info, not by name. The class is noted
    // in the statics before the start, for inject to use.
    if (clazz == &PimoraGuiModule::staticClassInfo()) {
        print(u"Loading and initiating PimoraGuiModule");
        statics().s_guiModuleClass = clazz;
        PimoraGuiModule::init(statics().s_stage, &Pimora::onModuleComplete, sectionOf(statics().s_sections, u"guiSettings"), statics().s_profile);
    } else if (clazz == &PimoraTutorialModule::staticClassInfo()) {
        print(u"Loading and initiating PimoraTutorialModule");
        statics().s_tutorialModuleClass = clazz;
        PimoraTutorialModule::init(statics().s_stage, &Pimora::onModuleComplete, sectionOf(statics().s_sections, u"tutorialSettings"));
    } else if (clazz == &PimoraAssetsIntegrator::staticClassInfo()) {
        print(u"Loading and initiating PimoraAssetsIntegrator");
        statics().s_assetsIntegratorClass = clazz;
        // There is nothing to wait for here, so the step is reported complete at once, and the
        // next module starts inside this call.
        onModuleComplete();
    } else if (clazz == &FacebookConnection::staticClassInfo()) {
        print(u"Loading and initiating FacebookConnection");
        statics().s_facebookClass = clazz;
        onModuleComplete();
    } else {
        const String name = u"class \"" + clazz->qualifiedName() + u"\" not identified by Pimora!";
        // Logged as well as thrown, so the reason also reaches the printout hook.
        print(u"Loading module failed! " + name, true);
        throw platform::ArgumentError(name);
    }
}

void Pimora::onModuleComplete() {
    print(u"Completed current module initialization");
    if (statics().s_completedModules == statics().s_modules.size())
        inject();
    else
        loadNextModule();
}

// Runs after the last module has reported back, so the order of the list does not matter for the
// links. A link is made only if both of its modules were listed; the app is called in either case.
void Pimora::inject() {
    print(u"Injecting dependencies");
    if (statics().s_assetsIntegratorClass && statics().s_guiModuleClass) PimoraGuiModule::setAssetIntegrator(statics().s_assetsIntegratorClass);
    if (statics().s_tutorialModuleClass && statics().s_guiModuleClass) PimoraTutorialModule::guiModule(statics().s_guiModuleClass);
    print(u"Completed dependencies injection. initializing app!");
    // A copy is called, so an init made from inside the callback can replace s_onComplete without
    // destroying the function that is running.
    Callback onComplete = statics().s_onComplete;
    if (onComplete) onComplete();
}

// --- app behaviour and debugging

void Pimora::configAppBehaviour(const AppChiefConfigPtr& conf) {
    if (!PimoraGuiModule::IsInitiated())
        logger()->exception(
            u"Cant use configAppBehaviour() before initiating Pimora SDK. please use Pimora.init() first.",
            u"Pimora");
    AppChief::instance().config(conf);
}

// Switching off hides the overlay but keeps it and its hook, so lines go on being appended and a
// later debug(true) shows the same overlay again.
void Pimora::debug(bool value) {
    statics().s_debug = value;
    if (value)
        openOverlay();
    else if (statics().s_overlay)
        statics().s_overlay->show(false);
}

void Pimora::openOverlay() {
    if (statics().s_overlay) {
        statics().s_overlay->show(true);
        return;
    }
    if (!statics().s_stage) return;  // the stage check opens it once the stage is confirmed
    // Without a debugSetup the look is size 16, text 0x000000 on background 0xEFAF27. Look lists
    // the text colour before the background, while DebugLayer takes them the other way round.
    const Look look = statics().s_look.value_or(Look{16, 0x000000, 0xEFAF27});
    statics().s_overlay = platform::make<DebugLayer>(statics().s_stage, statics().s_debugLogger, std::nullopt, look.bgColor, look.textColor,
                                           static_cast<uint32_t>(look.textSize));
    // The hook holds the overlay weakly, so a copy of the hook does not keep the overlay alive;
    // once the overlay is gone its lines are dropped.
    std::weak_ptr<DebugLayer> weak = statics().s_overlay;
    statics().s_printout = [weak](const String& line) {
        if (auto overlay = weak.lock()) overlay->appendText(line);
    };
}

// The value is remembered for an overlay made later and passed on at once to an existing one.
void Pimora::debugLogger(bool value) {
    statics().s_debugLogger = value;
    if (statics().s_overlay) statics().s_overlay->loggerDebug(value);
}

void Pimora::debugSetup(int32_t textSize, uint32_t textColor, uint32_t bgColor) {
    // Kept even when no overlay exists yet, since openOverlay reads it when it makes one.
    statics().s_look = Look{textSize, textColor, bgColor};
    if (statics().s_overlay) statics().s_overlay->setup(bgColor, textColor, static_cast<uint32_t>(textSize));
}

// Goes round the logger and the printout hook, so the text appears without the <Pimora> wrapping.
void Pimora::debugPrint(const String& s) {
    DebugLogger::appendText(s);
    if (statics().s_overlay) statics().s_overlay->appendText(s);
}

}  // namespace pimora
