// The walk of Walk.hpp on the headless host (virtual clock) and once in the window host on SDL's
// dummy video driver (real clock), both against the local text service over real HTTP with the
// network test's probe pointed at it. A screenshot of each step goes to the build directory.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "lexiquill/LexiquillMobile.hpp"
#include "lexiquill/assets/AppResources.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/hosts/WindowHost.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/text/TextField.hpp"
#include "services/LocalServices.hpp"
#include "tests/appscreens/ScreensFixture.hpp"
#include "tests/appui/ServicesEnv.hpp"
#include "tests/appscreens/Walk.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/ScopedEnv.hpp"
#include "tests/support/TempDir.hpp"

namespace appscreenstest {
namespace {

using platform::String;

using appuitest::ServicesEnv;

class HeadlessWalkTest : public ScreensFixture, public WalkDriver {
protected:
    bool scriptedNetwork() const override { return false; }
    void tap(double x, double y) override { input().tap(x, y); }
    void type(const String& text) override { input().textInput(text); }
    void escape() override {
        // As the window host reads Escape: the back key unless a text field has the keyboard.
        const uint32_t code = input().escapeIsBack() ? platform::Keyboard::BACK : platform::Keyboard::ESCAPE;
        input().keyDown(code);
        input().keyUp(code);
    }
    void shot(const std::string& name) override { EXPECT_TRUE(screenshot(shotPath("walk/" + name + ".png"))) << name; }
};

uint32_t colourAt(lexiquill::EditArea& card, long index) {
    return *card.input()->textField()->getTextFormat(index, index + 1).color;
}

TEST_F(HeadlessWalkTest, FromTheMainMenuThroughTheWriterAndBackToTheExit) {
    ASSERT_TRUE(bootAt(750, 1334));
    auto writer = screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID);
    for (const auto& step : Walk::steps()) {
        ASSERT_TRUE(runUntil(step.ready, 20000)) << "waited in vain at " << step.name;
        advance(100);
        shot(step.name);
        // The writer builds its edit area when first shown: only the steps on it look there.
        if (step.name == "05-marked") {
            // Three marks in their colours; "<" and "&" shown as typed.
            auto& card = *writer->editArea();
            const String& typed = Walk::typed();
            EXPECT_EQ(lexiquill::TextParserManager::Instance().words.size(), 3u);
            EXPECT_EQ(card.input()->textField()->text(), typed);
            EXPECT_EQ(colourAt(card, static_cast<long>(typed.find(u"recieve")) + 1), 0xAF2900u);
            EXPECT_EQ(colourAt(card, static_cast<long>(typed.find(u"a apple"))), 0x07AF00u);
            EXPECT_EQ(colourAt(card, static_cast<long>(typed.find(u"in order to")) + 3), 0x0052AFu);
        }
        if (step.name == "12-copied") {
            EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), Walk::corrected());
        }
        if (step.name == "13-popup-closed") {
            EXPECT_EQ(writer->editArea()->input()->textField()->text(), Walk::corrected());
        }
        step.act(*this);
    }
    ASSERT_EQ(exits, std::vector<int>{0});
}

// The window host: a fresh runtime on the real clock, the app on the window's stage, the walk
// driven by a timer that acts once a step's condition has held for two ticks in a row.
class WindowWalkTest : public testsupport::RuntimeFixture {
protected:
    void configure() override {
        platform::LocalStore::setDirectory(stores.path());
        lexiquill::AppResources::load();
        if (services) services->point();
    }
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        services = std::make_unique<ServicesEnv>();
        RuntimeFixture::SetUp();
        platform::Runtime::useClock(platform::makeRealClock());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        services.reset();
    }
    testsupport::TempDir stores;
    std::unique_ptr<ServicesEnv> services;
};

class SdlDriver : public WalkDriver {
public:
    explicit SdlDriver(platform::Host& host) : m_host(host) {}
    void tap(double x, double y) override {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = static_cast<int>(x);
                e.motion.y = static_cast<int>(y);
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.x = static_cast<int>(x);
                e.button.y = static_cast<int>(y);
            }
            SDL_PushEvent(&e);
        }
    }
    // SDL carries text in pieces of at most 31 bytes (the walk's text is ASCII).
    void type(const String& text) override {
        const std::string utf8 = platform::toUtf8(text);
        for (size_t at = 0; at < utf8.size(); at += 31) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            SDL_strlcpy(e.text.text, utf8.substr(at, 31).c_str(), sizeof(e.text.text));
            SDL_PushEvent(&e);
        }
    }
    void escape() override {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(SDLK_ESCAPE);
            SDL_PushEvent(&e);
        }
    }
    void shot(const std::string& name) override {
        const std::string path = shotPath("window-walk/" + name + ".png");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(m_host.writeScreenshot(path)) << path;
    }

private:
    platform::Host& m_host;
};

TEST_F(WindowWalkTest, TheSameWalkInAWindowEndsWithCodeZero) {
    platform::HostOptions options = platform::HostOptions::parse(std::vector<std::string>{"--size", "450x800"});
    platform::WindowHost host(options);
    lexiquill::LexiquillMobile::Options app;
    app.settings = platform::fromUtf8((std::filesystem::path(LEXIQUILL_SOURCE_ASSETS) / "settings.xml").string());
    host.stage().addChild(platform::make<lexiquill::LexiquillMobile>(std::move(app)));

    SdlDriver driver(host);
    const auto steps = Walk::steps();
    size_t next = 0;
    int heldFor = 0;
    std::string stuck;
    std::function<void()> tick;
    // A loaded machine slows the walk as a whole, so only a step that stays unready this long
    // counts as stuck; ctest's time-out bounds the whole run.
    constexpr double kStuckMs = 20000;
    double lastStep = platform::getTimer();
    tick = [&] {
        if (next < steps.size()) {
            heldFor = steps[next].ready() ? heldFor + 1 : 0;
            if (heldFor >= 2) {
                driver.shot(steps[next].name);
                steps[next].act(driver);
                ++next;
                heldFor = 0;
                lastStep = platform::getTimer();
            }
        }
        if (platform::getTimer() - lastStep > kStuckMs) {
            stuck = next < steps.size() ? steps[next].name : "after the last step";
            driver.shot("stuck");
            if (auto writer = std::dynamic_pointer_cast<lexiquill::WriterScreen>(
                    pimora::ScreenManager::Instance().getScreenByID(lexiquill::WriterScreen::ID)))
                if (auto card = writer->editArea())
                    stuck += " text=[" + platform::toUtf8(card->text()) + "] keyboard=" +
                             std::to_string(card->showingKeybord()) + " settled=" + std::to_string(Walk::settled());
            platform::Application::exit(3);
            return;
        }
        platform::Runtime::instance().setTimeout(100, tick);
    };
    platform::Runtime::instance().setTimeout(100, tick);
    const int code = host.run();
    EXPECT_EQ(stuck, "");
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), Walk::corrected());
}

}  // namespace
}  // namespace appscreenstest
