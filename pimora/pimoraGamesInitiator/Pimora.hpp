#pragma once
// The SDK's single point of entry, a static class. init confirms the stage with a temporary
// child (the stage's "addedToStage" arrives inside the add, so this part runs before init
// returns), switches the stage to no scaling and top-left alignment, loads the settings file
// (completing later, never inside the call), files the file's sections by local name (a later
// one wins), starts the given modules one after the other (each reports back before the next
// starts), hands module classes to each other and calls the app back once.
//
// Every progress line goes to the initiator's logger and then, wrapped as "<Pimora>" + line +
// "</Pimora>", to the printout hook; errors the hook raises are not caught. The initiator's
// logger is fetched before any overlay exists, so it never mirrors into the overlay, which gets
// the lines through the hook.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/appCheif/AppChiefConfig.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"

namespace platform {
class Event;
class Sprite;
class Stage;
class URLLoader;
}  // namespace platform

namespace pimora {

class DebugLayer;
class Logger;

class Pimora {
public:
    static const platform::ClassInfo& staticClassInfo();
    Pimora() = delete;

    // Profiles, handed to the GUI module (which sets the tooltips from them).
    static constexpr const char16_t* CUSTOM = u"CUSTOM";
    static constexpr const char16_t* WEB = u"WEB";
    static constexpr const char16_t* DESKTOP = u"DESKTOP";
    static constexpr const char16_t* SMARTPHONE_TOUCH = u"SMARTPHONE_TOUCH";
    // Replaced at once by DESKTOP on a desktop system, else by SMARTPHONE_TOUCH.
    static constexpr const char16_t* AUTO = u"AUTO";

    // A module entry: a module class, or an instance of one (which counts as its class).
    class Module {
    public:
        Module(std::nullptr_t) {}
        Module(const platform::ClassInfo& clazz) : m_class(&clazz) {}
        Module(const platform::ClassInfo* clazz) : m_class(clazz) {}
        template <class T>
            requires std::is_base_of_v<platform::HasClassInfo, T>
        Module(std::shared_ptr<T> instance) : m_instance(std::move(instance)) {}

        // The entry's class; null for a null entry.
        const platform::ClassInfo* clazz() const;
        bool isNull() const { return clazz() == nullptr; }

    private:
        const platform::ClassInfo* m_class = nullptr;
        std::shared_ptr<platform::HasClassInfo> m_instance;
    };

    using Callback = std::function<void()>;
    using Printout = std::function<void(const platform::String&)>;

    // Starts the boot and returns once the settings load has been started. The fifth argument
    // is not read; it only keeps the modules in sixth place, as the app's call has it.
    static void init(const std::shared_ptr<platform::Stage>& stageRef, const platform::String& xmlFileLocation,
                     Callback onCompleteSettings, const platform::String& profiler = AUTO,
                     const platform::String& fifth = {}, std::vector<Module> modules = {});

    // AppChief's config, once the GUI module is initiated; before, the logger's exception.
    static void configAppBehaviour(const AppChiefConfigPtr& conf);

    // The hook that receives every progress line, wrapped; creating the overlay replaces it with
    // the overlay's text append.
    static const Printout& printout() { return statics().s_printout; }
    static void printout(Printout hook) { statics().s_printout = std::move(hook); }

    // True opens the debug overlay (at once when the stage is known, else once it is); false
    // hides it.
    static bool debug() { return statics().s_debug; }
    static void debug(bool value);
    // Whether the overlay, when made, mirrors every logger (true at start).
    static bool debugLogger() { return statics().s_debugLogger; }
    static void debugLogger(bool value);
    // The overlay's look; applied at once when the overlay exists.
    static void debugSetup(int32_t textSize, uint32_t textColor, uint32_t bgColor);
    // Appends to the debug log store and, when it exists, to the overlay.
    static void debugPrint(const platform::String& s);

    // State, for diagnostics and tests.
    static const std::shared_ptr<DebugLayer>& debugLayer() { return statics().s_overlay; }
    static const std::shared_ptr<platform::Stage>& stage() { return statics().s_stage; }
    static const platform::String& profile() { return statics().s_profile; }
    static uint32_t startedModules() { return statics().s_completedModules; }
    static const std::map<platform::String, platform::XmlElement>& sections() { return statics().s_sections; }

private:
    struct Look {
        int32_t textSize;
        uint32_t textColor;
        uint32_t bgColor;
    };

    static std::shared_ptr<Logger> logger();
    static void print(const platform::String& text, bool fatal = false);
    static void onAddedToStage(platform::Event& e);
    static void onSettingsLoaded(platform::Event& e);
    static void onSettingsIOError(platform::Event& e);
    static void onSettingsSecurityError(platform::Event& e);
    static void stopListeningToLoader();
    static void loadNextModule();
    static void onModuleComplete();
    static void inject();
    static void openOverlay();

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::vector<Module> s_modules;
        uint32_t s_completedModules = 0;
        std::shared_ptr<platform::Stage> s_stage;
        std::shared_ptr<platform::Stage> s_pendingStage;
        platform::String s_settingsLocation;
        platform::String s_profile;
        Callback s_onComplete;
        std::map<platform::String, platform::XmlElement> s_sections;
        const platform::ClassInfo* s_guiModuleClass = nullptr;
        const platform::ClassInfo* s_tutorialModuleClass = nullptr;
        const platform::ClassInfo* s_assetsIntegratorClass = nullptr;
        const platform::ClassInfo* s_facebookClass = nullptr;
        bool s_debug = false;
        bool s_debugLogger = true;
        std::optional<Look> s_look;
        std::shared_ptr<DebugLayer> s_overlay;
        Printout s_printout;
        std::shared_ptr<platform::Sprite> s_stageProbe;
        std::shared_ptr<platform::URLLoader> s_loader;
        std::shared_ptr<Logger> s_logger;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
