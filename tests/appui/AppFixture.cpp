/*
 * Starts the complete app inside a test and takes it down again. SetUp makes the store directory
 * and either the environment overrides or the local services, and configure then points stores,
 * analytics and ads at them, so it relies on SetUp having made them. boot puts the app on the
 * stage and waits in virtual time for the main menu. TearDown undoes this in reverse, with the app
 * first and the directory last.
 */
#include "tests/appui/AppFixture.hpp"

#include <filesystem>

#include "lexiquill/assets/AppResources.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"

namespace appuitest {

void AppFixture::SetUp() {
    m_stores = std::make_unique<testsupport::TempDir>();
    if (scriptedNetwork()) {
        m_env.push_back(std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_TEXT_SERVICE_URL", kTextService));
        m_env.push_back(std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_PROBE_URL", "http://probe.test/ok"));
    } else {
        m_services = std::make_unique<ServicesEnv>();
    }
    GuiFixture::SetUp();
}

void AppFixture::configure() {
    GuiFixture::configure();
    platform::LocalStore::setDirectory(m_stores->path());
    if (scriptedNetwork()) {
        auto& scripted = platform::ScriptedTransport::instance();
        pimora::Vexlo::setServiceUrl(u"http://analytics.test/API/");
        scripted.scriptPrefix("http://analytics.test/", platform::ScriptedReply::fail());
        pimora::AdsProviderManager::setServiceUrl(u"http://ads.test/API/");
        scripted.scriptPrefix("http://ads.test/", platform::ScriptedReply::fail());
        scripted.scriptPrefix("http://probe.test/", platform::ScriptedReply::text("ok"));
        scripted.scriptPrefix("http://text.test/", platform::ScriptedReply::fail());
    } else if (m_services) {
        m_services->point();
    }
    lexiquill::AppResources::load();
}

void AppFixture::hostMade() {
    platform::Application::setExitHandler([this](int code) { exits.push_back(code); });
}

void AppFixture::TearDown() {
    // app is null when a test never booted. Resetting it drops only the fixture's own pointer, so
    // the app is first taken out of its parent.
    if (app && app->parent()) app->parent()->removeChild(app);
    app.reset();
    GuiFixture::TearDown();
    // Released after the base tear-down, so the overrides, services and directory still exist
    // while that runs.
    m_env.clear();
    m_services.reset();
    m_stores.reset();
}

bool AppFixture::boot(lexiquill::LexiquillMobile::Options options) {
    // Only the default file name is redirected to the source assets; a test that passes another
    // path keeps it.
    if (options.settings == u"settings.xml")
        options.settings = platform::fromUtf8((std::filesystem::path(LEXIQUILL_SOURCE_ASSETS) / "settings.xml").string());
    app = platform::make<lexiquill::LexiquillMobile>(std::move(options));
    stage().addChild(app);
    // The empty check comes first because back() on an empty list is undefined.
    const bool started = runUntil([this] { return !app->steps().empty() && app->steps().back() == "requestExplanations"; }, 20000);
    if (!started) return false;
    advance(1000);  // the main menu slides in and is announced
    return currentScreen() == u"MainMenuScreen";
}

size_t AppFixture::requestsFor(const std::string& action) const {
    size_t n = 0;
    // The quotes around the action make it match a whole JSON string: "check" does not count a
    // body that holds "checkText".
    for (const auto& request : platform::ScriptedTransport::instance().requests())
        if (request.url == kTextService && request.body.find("\"" + action + "\"") != std::string::npos) ++n;
    return n;
}

platform::String AppFixture::currentScreen() const { return pimora::ScreenManager::Instance().currentScreenID(); }

std::string screenshotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(TEST_BINARY_PATH).parent_path() / "screenshots" / "appui";
    return (dir / name).string();
}

std::shared_ptr<lexiquill::ErrorPopup> AppFixture::errorPopup() const {
    // The cast gives null when there is no popup or it is of another type, so callers test the
    // result first.
    return std::dynamic_pointer_cast<lexiquill::ErrorPopup>(lexiquill::Globals::errorPopup());
}

}  // namespace appuitest
