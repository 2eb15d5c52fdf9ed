/*
 * Start-up runs as a chain of callbacks: being put on the stage starts the SDK, its completion
 * runs onCompleteSetup, and the arrival of the tutorial texts runs onTutorialLoaded, which builds
 * the screens and starts the ads. The stages share state through Globals and the manager
 * singletons, so a step may rely on what earlier ones left there. step() is called before the work
 * it names, so the last entry in m_steps is the step under way when something stops the chain.
 * Lambdas handed to the SDK, ads and timers hold only a weak pointer and do nothing once the
 * sprite is gone.
 */
#include "lexiquill/LexiquillMobile.hpp"

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/SettingsBtn.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/managers/NetworkTest.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/screens/CopyClipboardPopuop.hpp"
#include "lexiquill/screens/EnrichmentScreen.hpp"
#include "lexiquill/screens/ErrorPopup.hpp"
#include "lexiquill/screens/LangPopup.hpp"
#include "lexiquill/screens/LoadingScreen.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/NoErrorsPopup.hpp"
#include "lexiquill/screens/TranslatorScreen.hpp"
#include "lexiquill/screens/TutorialsScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/settings/AtlasIDs.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/UncaughtErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Application.hpp"
#include "platform/system/Trace.hpp"

namespace lexiquill {

LexiquillMobile::LexiquillMobile(platform::MakeKey makeKey) : LexiquillMobile(makeKey, Options{}) {}

LexiquillMobile::LexiquillMobile(platform::MakeKey makeKey, Options options)
    : platform::Sprite(makeKey), m_options(std::move(options)) {}

void LexiquillMobile::postConstruct() {
    platform::Sprite::postConstruct();
    // Start-up waits for this event because init needs stage(), which a sprite not yet added
    // cannot supply.
    addEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &LexiquillMobile::init));
}

platform::BitmapPtr LexiquillMobile::getAsBackgroundImage(const std::shared_ptr<platform::DisplayObject>& image) {
    return pimora::PimoraGuiModule::getAsBackgroundImage(image);
}

// On the stage: the SDK starts with the settings file and the GUI module.
void LexiquillMobile::init(platform::Event&) {
    // Taken off first, so that adding the sprite to a stage again does not start the SDK a second
    // time.
    removeEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &LexiquillMobile::init));
    step("startSdk");
    auto stage = this->stage()->sharedAs<platform::Stage>();
    stage->setScaleMode(u"noScale");
    // A strong pointer in the callback would keep the sprite alive for as long as the SDK holds
    // it. With a weak one, lock() gives null after the sprite is destroyed and the chain ends
    // there.
    std::weak_ptr<LexiquillMobile> weak = sharedAs<LexiquillMobile>();
    pimora::Pimora::init(
        stage, m_options.settings,
        [weak] {
            if (auto self = weak.lock()) self->onCompleteSetup();
        },
        pimora::Pimora::SMARTPHONE_TOUCH, u"", {pimora::PimoraGuiModule::staticClassInfo()});
}

// Set-up, in this order.
void LexiquillMobile::onCompleteSetup() {
    using pimora::ScreenManager;
    // Installed ahead of the other steps, so errors they leave uncaught already have a handler.
    // That handler must therefore cope with there being no screens yet.
    step("listenForUncaughtErrors");
    platform::Runtime::instance().uncaughtErrorEvents().addEventListener(
        platform::UncaughtErrorEvent::UNCAUGHT_ERROR, platform::bind(this, &LexiquillMobile::handleGlobalErrors));
    step("setBackground");
    pimora::PimoraGuiModule::setBackgroundImage(platform::make<platform::Bitmap>(EmbeddedAssets::_mainbg()));
    step("createAtlas");
    // AppPictures::picture throws while this atlas does not exist, so the atlas has to come before
    // any button or screen that takes its pictures from there.
    pimora::PimoraGuiModule::createSpriteAtlas(AtlasIDs::Main, platform::make<platform::Bitmap>(EmbeddedAssets::_mainBMP()),
                                               platform::XmlDocument::parse(EmbeddedAssets::_mainXML()).root());
    step("setTransitionTime");
    pimora::ScreensSettings::TRANSITION_TIME = 0.3;
    step("initGlobals");
    Globals::init();
    step("makeSharedButtons");
    Globals::menuBtn() = platform::make<MenuBtn>();
    Globals::settingsBtn() = platform::make<SettingsBtn>();
    step("submitLoading");
    ScreenManager::Instance().submitLoading(platform::make<LoadingScreen>());
    step("loadTutorials");
    // The loader is a member because it must outlive this method: onTutorialLoaded reads the text
    // from it. The listener is attached before load(), so completion cannot be missed.
    m_tutorialLoader = std::make_shared<platform::URLLoader>();
    m_tutorialLoader->addEventListener(platform::EventType::COMPLETE,
                                       platform::bind(this, &LexiquillMobile::onTutorialLoaded));
    m_tutorialLoader->load(platform::URLRequest(u"tutorials.txt"));
    step("showLoading");
    ScreenManager::Instance().showLoading();
}

// The screens, once the tutorial texts have arrived, in this order.
void LexiquillMobile::onTutorialLoaded(platform::Event&) {
    using pimora::ScreenManager;
    auto& screens = ScreenManager::Instance();
    step("clearLoading");
    screens.clearLoading();
    step("removeChildren");
    // Empties the root before the screen manager is added further down. Run after that addChild,
    // it would take the screen manager off again.
    removeChildren();
    step("parseTutorials");
    // Parsed before the first screen is made, so the texts are in place for screen constructors
    // and for the main menu's init().
    Globals::tutorial = platform::parseJson(m_tutorialLoader->dataAsString());
    step("submitMainMenu");
    // A screen from the factory has to answer to MainMenuScreen::ID, because gotoScreen below,
    // onBack and onScreenChanged all use that id for the main menu.
    auto mainMenu = m_options.mainMenu ? m_options.mainMenu() : platform::make<MainMenuScreen>();
    screens.submitScreen(mainMenu);
    mainMenu->init();
    step("submitScreens");
    screens.submitScreen(platform::make<TutorialsScreen>());
    screens.submitScreen(platform::make<EnrichmentScreen>());
    screens.submitScreen(platform::make<WriterScreen>());
    screens.submitScreen(platform::make<TranslatorScreen>());
    screens.submitScreen(platform::make<LangPopup>());
    // Every factory is called without a check, so an empty std::function here throws
    // std::bad_function_call. These screens can replace the ones submitted above by reusing an id,
    // but the three popups submitted afterwards would in turn replace a screen that uses one of
    // theirs.
    for (const auto& make : m_options.screens) screens.submitScreen(make());
    screens.submitScreen(platform::make<NoErrorsPopup>());
    screens.submitScreen(platform::make<CopyClipboardPopuop>());
    step("submitErrorPopup");
    auto errorPopup = platform::make<ErrorPopup>();
    // Also kept in Globals, so other code can reach the popup without going through the screen
    // manager.
    Globals::errorPopup() = errorPopup;
    errorPopup->init();
    screens.submitScreen(errorPopup);
    step("addScreenManager");
    addChild(ScreenManager::InstancePtr());
    step("startNetworkTest");
    Globals::nt() = std::make_shared<NetworkTest>();
    step("followScreenChanges");
    // Attached before gotoScreen, so the very first change, to the main menu, already sets the
    // menu button's icon.
    screens.addEventListener(pimora::ScreenEvent::SCREEN_CHANGE, platform::bind(this, &LexiquillMobile::onScreenChanged));
    step("handleBackKey");
    std::weak_ptr<LexiquillMobile> weak = sharedAs<LexiquillMobile>();
    pimora::AppChief::instance().config(pimora::AppChiefConfig::create(pimora::AppChiefConfig::IGNORE,
                                                                       pimora::AppChiefConfig::IGNORE, nullptr, [weak] {
                                                                           if (auto self = weak.lock()) self->onBack();
                                                                       }));
    step("initAds");
    pimora::AdsProviderManager::Instance().Init(pimora::GuiModuleSettings::PIMORA_ANALYTICS_ID, [weak] {
        if (auto self = weak.lock()) self->onCompleteAds();
    });
    step("showMainMenu");
    // Comes after the screen manager is on the root and the change listener and back key are set
    // up, so the first screen shown has all of them working.
    screens.gotoScreen(MainMenuScreen::ID);
    step("requestExplanations");
    TextParserManager::Instance().init();
}

// The ads chain; nothing shows while the ads switch is off.
void LexiquillMobile::onCompleteAds() {
    std::weak_ptr<LexiquillMobile> weak = sharedAs<LexiquillMobile>();
    // The ads wait 1000 ms after the provider reports ready. The first lock() only checks that the
    // app still exists; the inner callback locks again because the interstitial may close much
    // later.
    pimora::TimerUtils::setTimeOut(
        [weak] {
            if (!weak.lock()) return;
            AdsManager::showInterstitial([weak] {
                if (auto self = weak.lock()) self->onCloseInterstitial();
            });
        },
        1000);
}

// The banner is requested only from the interstitial's close callback, so if that callback does
// not run, no banner is asked for.
void LexiquillMobile::onCloseInterstitial() { AdsManager::showBanner(); }

// The back key.
void LexiquillMobile::onBack() {
    // The main menu bypasses BackManager::onBack and drops any stored back function. The return is
    // needed because Application::exit can be redirected and come back, and the key would then be
    // handled twice.
    if (pimora::ScreenManager::Instance().currentScreenID() == MainMenuScreen::ID) {
        BackManager::Instance().currBackFunction = nullptr;
        platform::Application::exit(0);
        return;
    }
    BackManager::Instance().onBack();
}

// The menu button's icon follows the screen.
void LexiquillMobile::onScreenChanged(platform::Event& e) {
    const auto* change = dynamic_cast<const pimora::ScreenEvent*>(&e);
    const auto& menu = Globals::menuBtn();
    // Another event type makes the cast null, and the button may not have been made; both cases
    // leave the icon alone. A change without a ScreenID counts as leaving the main menu, so it
    // opens the button.
    if (!change || !menu) return;
    if (change->ScreenID && *change->ScreenID == MainMenuScreen::ID)
        menu->close();
    else
        menu->open();
}

// Uncaught errors: reported, and on Android the app ends 1000 ms later.
void LexiquillMobile::handleGlobalErrors(platform::Event& e) {
    e.preventDefault();
    auto* uncaught = dynamic_cast<platform::UncaughtErrorEvent*>(&e);
    // An error during early start-up can arrive before screens are supported, and it is then
    // reported with an empty screen id.
    const platform::String screen = pimora::ScreenManager::isSupported()
                                        ? pimora::ScreenManager::Instance().currentScreenID()
                                        : platform::String();
    // Puts a space after each part that is not empty, so missing parts leave no gap: name "Error"
    // and message "x" give "Error x ", and an empty message gives "Error ".
    auto spaced = [](const platform::String& s) { return s.empty() ? s : s + u" "; };
    if (uncaught && uncaught->error()) {
        const platform::Error& error = *uncaught->error();
        const platform::String description = spaced(error.name) + spaced(error.message);
        platform::Trace::trace(u"Error " + description + u" " + error.stack);
        // Without an analytics engine the error still goes to the trace; only the report is
        // skipped.
        if (auto engine = pimora::Analytics::pimoraAnalytics()) engine->error(description, error.stack, screen);
    } else if (uncaught && uncaught->errorEvent()) {
        const auto& event = *uncaught->errorEvent();
        const platform::String description = spaced(event.type()) + spaced(event.text);
        platform::Trace::trace(u"ErrorEvent " + description + u" " + event.text);
        if (auto engine = pimora::Analytics::pimoraAnalytics()) engine->error(description, uncaught->text, screen);
    }
    std::weak_ptr<LexiquillMobile> weak = sharedAs<LexiquillMobile>();
    // Started whichever branch ran, even when the event carried neither an error nor an error
    // event, and once for each uncaught error.
    pimora::TimerUtils::setTimeOut(
        [weak] {
            if (auto self = weak.lock()) self->exit();
        },
        1000);
}

// On other systems this does nothing and the app keeps running. The qualified name matters, as a
// plain exit(0) would look up this method first.
void LexiquillMobile::exit() {
    if (pimora::SystemInformation::opSystem() == pimora::SystemInformation::ANDROID) platform::Application::exit(0);
}

}  // namespace lexiquill
