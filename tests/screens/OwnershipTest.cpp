/*
 * Builds a screen in full use, with a tracked child, a playing animation sheet and a running
 * transition, then takes it down and checks that nothing still owns it. Weak pointers watch the
 * objects from outside the block that holds the strong ones. The order is to remove the screen
 * from the stage, destroy it and the sheet, leave the block, let time pass and only then look.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {
namespace {

using namespace pimora;

class Resettable {
public:
    virtual ~Resettable() = default;
    virtual void again() = 0;
};
class Part : public platform::Sprite, public Resettable {
public:
    using platform::Sprite::Sprite;
    void again() override {}
};

class OwnershipTest : public ScreensFixture {};

// Nothing keeps a destroyed screen, its children or its animation alive: no ownership cycle
// between an element and what it listens to, tweens, timers or the animator.
TEST_F(OwnershipTest, ADestroyedScreenWithAPlayingSheetAndATransitionIsFreed) {
    // Weak pointers do not count as owners; each reports expired only once the last shared pointer
    // to its object is gone.
    std::weak_ptr<GuiBasicScreen> screenWatch;
    std::weak_ptr<GuiAnimationSheet> sheetWatch;
    std::weak_ptr<Part> partWatch;
    {
        auto screen = platform::make<GuiBasicScreen>(u"s", u"SCREEN", u"SWEEP_LEFT");
        screen->submitInterface<Resettable>(nullptr, &Resettable::again);
        auto part = platform::make<Part>();
        screen->addChild(part);
        auto pictures = std::make_shared<GuiAnimationSheet::Frames>();
        for (int i = 0; i < 3; ++i) pictures->push_back(std::make_shared<platform::BitmapData>(2, 2));
        auto sheet = GuiAnimationSheet::fromBitmapSequence(pictures);
        sheet->addEventListener(platform::EventType::COMPLETE, [](platform::Event&) {});
        screen->addChild(sheet);
        stage().addChild(screen);
        sheet->play(true);
        // The transition gets the screen itself, so a tween that kept its target after destroy
        // would show up as a screen that never expires.
        screen->transition()->In(screen, 0.3, [] {});
        frames(5);
        screen->reset();
        stage().removeChild(screen);
        screen->destroy();
        sheet->destroy();
        screenWatch = screen;
        sheetWatch = sheet;
        partWatch = part;
    }
    // The local owners are gone by now; this time lets tweens, timers and frame handlers still
    // pending run out and drop what they hold.
    advance(1000);
    EXPECT_TRUE(screenWatch.expired());
    EXPECT_TRUE(sheetWatch.expired());
    EXPECT_TRUE(partWatch.expired());
}

}  // namespace
}  // namespace screenstest
