/*
 * Checks that the screen manager is created on demand, keeps an ordered history of screen IDs and
 * holds one background image. The tests record IDs by hand and capture what `back()` asks the
 * shower to display, so no real screen is built. Each test reaches the manager through
 * `Instance()`, and the first one relies on no instance existing when it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pimora/guiModule/gpu/StrScreenManager.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/Texture.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;

class StrScreenManagerTest : public ScreensFixture {};

TEST_F(StrScreenManagerTest, SupportedOnlyOnceTheSingletonExistsAndTheHookRunsOnce) {
    int hookRuns = 0;
    StrScreenManager::setFirstUseHook([&] { ++hookRuns; });
    EXPECT_FALSE(StrScreenManager::isSupported());
    EXPECT_FALSE(StrScreenManager::isSupported());  // asking makes nothing
    StrScreenManager& m = StrScreenManager::Instance();
    EXPECT_TRUE(StrScreenManager::isSupported());
    EXPECT_EQ(&StrScreenManager::Instance(), &m);
    // `Instance()` has run twice by now, so a count of 1 shows that the hook belongs to creation
    // and not to access.
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(m.currentScreenID(), std::nullopt);
}

TEST_F(StrScreenManagerTest, BackNeedsTwoEntriesAndDoesNotRecordAgain) {
    StrScreenManager& m = StrScreenManager::Instance();
    std::vector<String> shown;
    m.setScreenShower([&](const String& id) { shown.push_back(id); });
    m.back();
    EXPECT_EQ(tracedCount(u"Can't go back, there is no more screens in ScreenManager's history"), 1u);
    m.recordScreen(u"menu");
    m.back();
    EXPECT_EQ(tracedCount(u"Can't go back, there is no more screens in ScreenManager's history"), 2u);
    EXPECT_TRUE(shown.empty());
    // With menu, writer and enrich recorded, going back drops enrich and shows writer. The shower
    // records nothing itself, so the history ends with writer exactly once.
    m.recordScreen(u"writer");
    m.recordScreen(u"enrich");
    m.back();
    EXPECT_EQ(shown, std::vector<String>{u"writer"});
    EXPECT_EQ(m.currentScreenID(), String(u"writer"));
    EXPECT_EQ(m.history(), (std::vector<String>{u"menu", u"writer"}));
    m.recordScreen(u"translator");
    EXPECT_EQ(m.history(), (std::vector<String>{u"menu", u"writer", u"translator"}));
}

TEST_F(StrScreenManagerTest, TheBackgroundIsCentredAndAlone) {
    initGui(1, 750, 1334);
    StrScreenManager& m = StrScreenManager::Instance();
    auto texture = platform::gpu::Texture::fromBitmapData(platform::BitmapData(100, 51, true, 0xFF00FF00));
    auto first = platform::make<platform::gpu::Image>(texture);
    auto second = platform::make<platform::gpu::Image>(texture);
    m.setBackground(first);
    m.setBackground(second);
    ASSERT_EQ(m.backgroundLayer()->numChildren(), 1);
    EXPECT_EQ(m.backgroundLayer()->getChildAt(0), second);
    // Half of the space left over on each axis: (750 - 100) / 2 = 325 and (1334 - 51) / 2 = 641.5.
    // The half pixel is kept, not rounded.
    EXPECT_EQ(second->x(), 325);
    EXPECT_EQ(second->y(), 641.5);
}

}  // namespace
}  // namespace screenstest
