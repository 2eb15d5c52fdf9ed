#pragma once
// The app's entry: the root sprite put on the stage. Once on the stage it starts the SDK with the
// settings file and then, in a fixed order: the uncaught-error handler, the background, the sprite
// atlas, the settings of Globals, the loading display and the load of "tutorials.txt"; once the
// texts have arrived, the screens and popups, the screen manager on the root, the network test,
// the screen-change hook, the back key, the ads chain, the main menu and the explanations request.
//
// The back key on the main menu ends the app with code 0 (Application::exit, which hosts and
// tests redirect); elsewhere it runs the back function of the current screen or popup, or goes
// back in the screen history. An uncaught error is reported and, on Android only, ends the app
// 1000 ms later.
//
// The screens: the main menu first (built at once, it fixes the menu button's place), then the
// Tutorials, Enrichment, Writer and Translator screens, the language popup and the message
// popups. `Options::screens` adds others after the language popup (one with an id already
// registered replaces that screen), as tests do for a test screen.
#include <functional>
#include <memory>
#include <vector>

#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "platform/display/Sprite.hpp"

namespace platform {
class Event;
class URLLoader;
class UncaughtErrorEvent;
}  // namespace platform

namespace lexiquill {

class LexiquillMobile : public platform::Sprite {
public:

    using ScreenFactory = std::function<pimora::GuiBasicScreenPtr()>;
    struct Options {
        // The settings file handed to the SDK's initiator (a location against the asset directory,
        // or a path).
        platform::String settings = u"settings.xml";
        ScreenFactory mainMenu;  // none: the built-in main menu
        std::vector<ScreenFactory> screens;
    };

    explicit LexiquillMobile(platform::MakeKey makeKey);
    explicit LexiquillMobile(platform::MakeKey makeKey, Options options);
    void postConstruct() override;

    // The cover-scaled copy of a picture (not placed).
    static platform::BitmapPtr getAsBackgroundImage(const std::shared_ptr<platform::DisplayObject>& image);

    // For tests: the start-up steps begun so far, by what each does ("startSdk" ... "initGlobals",
    // "makeSharedButtons" ... "showLoading" before tutorials.txt arrives, "clearLoading" ...
    // "requestExplanations" after).
    const std::vector<std::string>& steps() const { return m_steps; }

private:
    void init(platform::Event& e);
    void onCompleteSetup();
    void onTutorialLoaded(platform::Event& e);
    void onCompleteAds();
    void onCloseInterstitial();
    void onBack();
    void onScreenChanged(platform::Event& e);
    void handleGlobalErrors(platform::Event& e);
    void exit();
    void step(const char* name) { m_steps.emplace_back(name); }

    Options m_options;
    std::shared_ptr<platform::URLLoader> m_tutorialLoader;
    std::vector<std::string> m_steps;
};

}  // namespace lexiquill
