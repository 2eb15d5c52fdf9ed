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

const platform::ClassInfo* Pimora::Module::clazz() const {
    if (m_instance) return &m_instance->classInfo();
    return m_class;
}

std::shared_ptr<Logger> Pimora::logger() {
    // Fetched once: a later request would hand it the overlay's global printout, and every
    // line would reach the overlay twice (it gets them through the hook).
    if (!s_logger) s_logger = LoggerFactory::fromClass(staticClassInfo());
    return s_logger;
}

void Pimora::print(const String& text, bool fatal) {
    if (fatal)
        logger()->fatal(text, u"Pimora");
    else
        logger()->info(text);
    if (s_printout) s_printout(u"<Pimora>" + text + u"</Pimora>");
}

void Pimora::resetForTests() {
    stopListeningToLoader();
    if (s_stageProbe) s_stageProbe->removeAllEventListeners();
    s_stageProbe.reset();
    s_modules.clear();
    s_completedModules = 0;
    s_stage.reset();
    s_pendingStage.reset();
    s_settingsLocation.clear();
    s_profile.clear();
    s_onComplete = nullptr;
    s_sections.clear();
    s_guiModuleClass = nullptr;
    s_tutorialModuleClass = nullptr;
    s_assetsIntegratorClass = nullptr;
    s_facebookClass = nullptr;
    s_debug = false;
    s_debugLogger = true;
    s_look.reset();
    s_overlay.reset();
    s_printout = nullptr;
    s_logger.reset();
}

// --- boot

void Pimora::init(const std::shared_ptr<platform::Stage>& stageRef, const String& xmlFileLocation,
                  Callback onCompleteSettings, const String& profiler, const String& /*fifth*/,
                  std::vector<Module> modules) {
    s_onComplete = std::move(onCompleteSettings);
    s_modules = std::move(modules);
    if (profiler == AUTO)
        s_profile = SystemInformation::isDesktop() ? DESKTOP : SMARTPHONE_TOUCH;
    else
        s_profile = profiler;
    s_settingsLocation = xmlFileLocation;
    print(u"Passed params to global");

    if (!stageRef) throw platform::TypeError(u"Pimora.init needs the stage");
    s_pendingStage = stageRef;
    s_stageProbe = platform::make<platform::Sprite>();
    s_stageProbe->addEventListener(platform::EventType::ADDED_TO_STAGE, platform::Listener(&Pimora::onAddedToStage));
    print(u"Verifying stage existance");
    stageRef->addChild(s_stageProbe);

    print(u"Loading setting from xml");
    stopListeningToLoader();
    s_loader = platform::URLLoader::create();
    s_loader->addEventListener(platform::EventType::COMPLETE, platform::Listener(&Pimora::onSettingsLoaded));
    s_loader->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::Listener(&Pimora::onSettingsIOError));
    s_loader->addEventListener(platform::SecurityErrorEvent::SECURITY_ERROR,
                               platform::Listener(&Pimora::onSettingsSecurityError));
    s_loader->load(platform::URLRequest(s_settingsLocation));
}

void Pimora::onAddedToStage(platform::Event&) {
    std::shared_ptr<platform::Sprite> probe = s_stageProbe;
    probe->removeAllEventListeners();
    s_stage = s_pendingStage;
    s_stage->setScaleMode(u"noScale");
    s_stage->setAlign(u"TL");
    if (s_debug) openOverlay();
    print(u"Stage verified");
    if (probe->parent()) probe->parent()->removeChild(probe);
    s_stageProbe.reset();
}

void Pimora::stopListeningToLoader() {
    if (!s_loader) return;
    s_loader->removeAllEventListeners();
    s_loader.reset();
}

void Pimora::onSettingsLoaded(platform::Event&) {
    String text = s_loader ? s_loader->dataAsString() : String();
    stopListeningToLoader();
    print(u"Settings XML loaded successfuly. Parsing data.");
    // A text that is not well-formed XML throws here: no module starts and no callback comes.
    platform::XmlDocument document = platform::XmlDocument::parse(platform::StringView(text));
    for (const platform::XmlElement& section : document.root().children())
        s_sections.insert_or_assign(section.localName(), section);
    if (s_overlay) s_overlay->stageRef(s_stage);
    print(u"Data parsing completed. loading modules.");
    s_completedModules = 0;
    loadNextModule();
}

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
platform::XmlElement sectionOf(const std::map<String, platform::XmlElement>& sections, const String& name) {
    auto it = sections.find(name);
    return it == sections.end() ? platform::XmlElement() : it->second;
}
}  // namespace

void Pimora::loadNextModule() {
    const platform::ClassInfo* clazz =
        s_completedModules < s_modules.size() ? s_modules[s_completedModules].clazz() : nullptr;
    if (!clazz) throw platform::Error(u"must provide at least reference to PimoraGuiModule in the init function!");
    ++s_completedModules;
    debugPrint(u"COMPLETED_MODULES " + platform::Number::toString(double(s_completedModules)) + u"," +
               clazz->toString());

    if (clazz == &PimoraGuiModule::staticClassInfo()) {
        print(u"Loading and initiating PimoraGuiModule");
        s_guiModuleClass = clazz;
        PimoraGuiModule::init(s_stage, &Pimora::onModuleComplete, sectionOf(s_sections, u"guiSettings"), s_profile);
    } else if (clazz == &PimoraTutorialModule::staticClassInfo()) {
        print(u"Loading and initiating PimoraTutorialModule");
        s_tutorialModuleClass = clazz;
        PimoraTutorialModule::init(s_stage, &Pimora::onModuleComplete, sectionOf(s_sections, u"tutorialSettings"));
    } else if (clazz == &PimoraAssetsIntegrator::staticClassInfo()) {
        print(u"Loading and initiating PimoraAssetsIntegrator");
        s_assetsIntegratorClass = clazz;
        onModuleComplete();
    } else if (clazz == &FacebookConnection::staticClassInfo()) {
        print(u"Loading and initiating FacebookConnection");
        s_facebookClass = clazz;
        onModuleComplete();
    } else {
        const String name = u"class \"" + clazz->qualifiedName() + u"\" not identified by Pimora!";
        print(u"Loading module failed! " + name, true);
        throw platform::ArgumentError(name);
    }
}

void Pimora::onModuleComplete() {
    print(u"Completed current module initialization");
    if (s_completedModules == s_modules.size())
        inject();
    else
        loadNextModule();
}

void Pimora::inject() {
    print(u"Injecting dependencies");
    if (s_assetsIntegratorClass && s_guiModuleClass) PimoraGuiModule::setAssetIntegrator(s_assetsIntegratorClass);
    if (s_tutorialModuleClass && s_guiModuleClass) PimoraTutorialModule::guiModule(s_guiModuleClass);
    print(u"Completed dependencies injection. initializing app!");
    Callback onComplete = s_onComplete;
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

void Pimora::debug(bool value) {
    s_debug = value;
    if (value)
        openOverlay();
    else if (s_overlay)
        s_overlay->show(false);
}

void Pimora::openOverlay() {
    if (s_overlay) {
        s_overlay->show(true);
        return;
    }
    if (!s_stage) return;  // the stage check opens it once the stage is confirmed
    const Look look = s_look.value_or(Look{16, 0x000000, 0xEFAF27});
    s_overlay = platform::make<DebugLayer>(s_stage, s_debugLogger, std::nullopt, look.bgColor, look.textColor,
                                           static_cast<uint32_t>(look.textSize));
    std::weak_ptr<DebugLayer> weak = s_overlay;
    s_printout = [weak](const String& line) {
        if (auto overlay = weak.lock()) overlay->appendText(line);
    };
}

void Pimora::debugLogger(bool value) {
    s_debugLogger = value;
    if (s_overlay) s_overlay->loggerDebug(value);
}

void Pimora::debugSetup(int32_t textSize, uint32_t textColor, uint32_t bgColor) {
    s_look = Look{textSize, textColor, bgColor};
    if (s_overlay) s_overlay->setup(bgColor, textColor, static_cast<uint32_t>(textSize));
}

void Pimora::debugPrint(const String& s) {
    DebugLogger::appendText(s);
    if (s_overlay) s_overlay->appendText(s);
}

}  // namespace pimora
