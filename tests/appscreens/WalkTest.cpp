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
#include "tests/appscreens/WindowRun.hpp"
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
class WindowWalkTest : public WindowAppTest {};

TEST_F(WindowWalkTest, TheSameWalkInAWindowEndsWithCodeZero) {
    auto host = openApp("450x800");
    SdlDriver driver(*host);
    auto steps = Walk::steps();
    // A screenshot of each step as it acts.
    for (auto& step : steps)
        step.act = [name = step.name, act = step.act](WalkDriver& d) {
            d.shot(name);
            act(d);
        };
    const StepsRun run = runSteps(*host, driver, steps);
    EXPECT_EQ(run.stuck, "");
    EXPECT_EQ(run.ran, steps.size());
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), Walk::corrected());
}

}  // namespace
}  // namespace appscreenstest
