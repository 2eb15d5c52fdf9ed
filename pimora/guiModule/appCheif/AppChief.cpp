/*
 * Connects stage events to the configured behaviour. The config method stores the settings and
 * switches the two stage listeners through listenKeys and listenDeactivate. The handlers then read
 * the stored configuration at each event and go through veto, behaviour and callback in that
 * order. The destructor, teardown and destroy switch the listeners off through the same two
 * methods, which need the stage to be still alive.
 */
#include "pimora/guiModule/appCheif/AppChief.hpp"

#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/system/Application.hpp"

namespace pimora {

const platform::ClassInfo& AppChief::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.appCheif::AppChief");
    return info;
}

AppChief& AppChief::instance() {
    if (!statics().s_instance) statics().s_instance = std::make_shared<AppChief>(Key{});
    return *statics().s_instance;
}

// Key is a private type that lets std::make_shared use the public constructor from inside the
// class. No listener is registered until config is called.
AppChief::AppChief(Key) : m_stage(GuiModuleSettings::STAGE_REF()), m_config(AppChiefConfig::create()) {}

AppChief::~AppChief() {
    listenKeys(false);
    listenDeactivate(false);
}

// Leaves the configuration and the instance in place; the instance is released with the slot that
// holds it.
void AppChief::teardown() {
    if (statics().s_instance) {
        statics().s_instance->listenKeys(false);
        statics().s_instance->listenDeactivate(false);
    }
}

void AppChief::config(AppChiefConfigPtr conf) {
    m_config = conf ? std::move(conf) : AppChiefConfig::create();
    if (m_stage.expired()) return;
    // Decided just here: setting onBack later on a configuration that was ignored does not start
    // listening until config is called again. Any text other than "ignore" counts as a behaviour,
    // even one the handler does not act on.
    listenKeys(m_config->onBackBehaviour != AppChiefConfig::IGNORE || static_cast<bool>(m_config->onBack));
    listenDeactivate(m_config->onDeactivateBehaviour != AppChiefConfig::IGNORE ||
                     static_cast<bool>(m_config->onDeactivate));
}

// With the stage gone the method returns early and the flag keeps its last value. Removal passes a
// newly made bind, so it relies on binds of the same object and method matching.
void AppChief::listenKeys(bool on) {
    auto stage = m_stage.lock();
    if (!stage) return;
    if (on)
        stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, platform::bind(this, &AppChief::onKeyDown), false, 0,
                                true);
    else
        stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, platform::bind(this, &AppChief::onKeyDown));
    m_keyListening = on;
}

void AppChief::listenDeactivate(bool on) {
    auto stage = m_stage.lock();
    if (!stage) return;
    if (on)
        stage->addEventListener(platform::EventType::DEACTIVATE, platform::bind(this, &AppChief::onDeactivate), false,
                                0, true);
    else
        stage->removeEventListener(platform::EventType::DEACTIVATE, platform::bind(this, &AppChief::onDeactivate));
    m_deactivateListening = on;
}

void AppChief::onKeyDown(platform::Event& e) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
    if (!key || key->keyCode != platform::Keyboard::BACK) return;
    // Comes before the veto and the configuration check, so a vetoed back key does not leave the
    // application either.
    e.preventDefault();
    AppChiefConfigPtr conf = m_config;  // a callback may replace it
    if (!conf) return;
    if (conf->onBackException && !conf->onBackException()) return;
    if (conf->onBackBehaviour == AppChiefConfig::APP_CLOSE) {
        platform::Application::exit(0);
    } else if (conf->onBackBehaviour == AppChiefConfig::SCREEN_MANAGER) {
        // ScreenManager goes first, and StrScreenManager is asked just when the first is not
        // supported. With neither, onBack below still runs.
        if (ScreenManager::isSupported())
            ScreenManager::Instance().back();
        else if (StrScreenManager::isSupported())
            StrScreenManager::Instance().back();
    }
    if (conf->onBack) conf->onBack();
}

// Same order as for the back key, but closing is the one behaviour acted on here; with any other
// value just the callback runs.
void AppChief::onDeactivate(platform::Event&) {
    AppChiefConfigPtr conf = m_config;
    if (!conf) return;
    if (conf->onDeactivateException && !conf->onDeactivateException()) return;
    if (conf->onDeactivateBehaviour == AppChiefConfig::APP_CLOSE) platform::Application::exit(0);
    if (conf->onDeactivate) conf->onDeactivate();
}

void AppChief::destroy() {
    // The singleton slot may hold the last reference, so this one keeps the object alive until the
    // method returns.
    auto keep = shared_from_this();
    // The listeners go first, because removing them needs m_stage, which is dropped below.
    listenKeys(false);
    listenDeactivate(false);
    if (m_config) m_config->destroy();
    m_config.reset();
    m_stage.reset();
    // A keeper that is no longer the singleton must not drop the one that replaced it.
    if (statics().s_instance.get() == this) statics().s_instance.reset();
}

}  // namespace pimora
