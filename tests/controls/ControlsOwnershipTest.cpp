// The controls hold no one in a cycle: once destroyed and let go, a scroller with its bar and
// button items (mid-glide), a button with a pending click timer, a ready-drawn bar with its
// nudges, and a fading sound are all freed.
#include <gtest/gtest.h>

#include <memory>

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBar.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "tests/controls/ControlsFixture.hpp"

namespace {

using namespace pimora;
using namespace controlstest;

// The tests here keep only weak pointers outside an inner block, build and use the controls inside
// it, and let the local owners go when the block closes. Virtual time then runs on so that glides,
// click timers and fades can finish, and each weak pointer must have expired. Two tests tear the
// controls down with destroy or removeAll; the last only takes them off the stage. The weak
// pointers must be filled before teardown, while the controls can still be reached.
class ControlsOwnershipTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // With both scalings off the given sizes are stage pixels, which the fixed pointer
        // coordinates below depend on.
        GuiModuleSettings::AUTOSCALE_XY = false;
        GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
    }
};

TEST_F(ControlsOwnershipTest, ADestroyedScrollerWithItsBarAndButtonsIsFreed) {
    std::weak_ptr<GuiScroller> weakScroller;
    std::weak_ptr<GuiScrollBarLogic> weakBar;
    std::weak_ptr<GuiButtonWithBackground> weakItem;
    {
        auto scroller = platform::make<GuiScroller>(300, 200);
        for (int i = 0; i < 30; ++i) {
            // The local pointer ends with each pass, so afterwards the test itself holds no item
            // strongly.
            auto button = platform::make<GuiButtonWithBackground>(box(300, 40), [] {});
            button->setEnableDoubleClick(true);
            scroller->submitItem(button);
            // The first item is the one watched because the tap below lands on it and leaves it
            // with a timer.
            if (i == 0) weakItem = button;
        }
        scroller->autoCreateScrollbar();
        stage().addChild(scroller);
        scroller->build();
        input().tap(20, 20);  // a pending click timer on the first item
        // A glide in progress.
        input().pointerMove(50, 150);
        input().pointerDown(50, 150);
        rt().advance(60);
        input().pointerMove(50, 60);
        input().pointerUp(50, 60);
        // Guards the premise: if the release started no glide, the test would pass without
        // covering a list that a tween still holds. The 30 items of 40 make 1200 pixels in a
        // 200-pixel viewport, so there is room to move.
        ASSERT_FALSE(TweenFactory::noTweensLeftOfObj(scroller->list().get()));
        weakScroller = scroller;
        weakBar = scroller->scrollBar();
        scroller->clearList(true);
        scroller->destroy();
        stage().removeChild(scroller);
    }
    // Runs after the block has dropped its pointers, so late timer and tween steps meet controls
    // that were already let go.
    rt().advance(1000);
    EXPECT_TRUE(weakScroller.expired());
    EXPECT_TRUE(weakBar.expired());
    EXPECT_TRUE(weakItem.expired());
}

TEST_F(ControlsOwnershipTest, ButtonsBarsAndSoundsAreFreedOnceLetGo) {
    std::weak_ptr<GuiButtonWithBackground> weakButton;
    std::weak_ptr<GuiScrollBar> weakBar;
    std::weak_ptr<SoundManager> weakSound;
    {
        auto button = platform::make<GuiButtonWithBackground>(box(100, 40), [] {}, u"b", u"Caption");
        button->setEnableDoubleClick(true);
        button->setOnHover([] {});
        stage().addChild(button);
        input().tap(10, 10);
        weakButton = button;
        button->destroy();
        stage().removeChild(button);

        auto bar = platform::make<GuiScrollBar>(200, 16);
        stage().addChild(bar);
        // The pointer stays down through destroy and removal and is released only afterwards, so
        // the bar goes away in the middle of a press.
        input().pointerDown(100, 8);  // a thumb drag in progress
        weakBar = bar;
        bar->destroy();
        stage().removeChild(bar);
        input().pointerUp(100, 8);

        // The engine is initialised before it is given a sound to load.
        SorbeluneSoundsEngine::init(1);
        SorbeluneSoundsEngine::loadSoundBytes(u"mem:s", u"s", makeWav(2000));
        auto sound = SorbeluneSoundsEngine::getSound(u"s");
        sound->play();
        sound->fadeTo(0, 1);
        weakSound = sound;
        // No time passes between the start of the fade and this call, so the sound is dropped
        // while still fading. The engine must give up its own hold here, since the local pointer
        // ends with the block.
        SorbeluneSoundsEngine::removeAll();
    }
    rt().advance(500);
    EXPECT_TRUE(weakButton.expired());
    EXPECT_TRUE(weakBar.expired());
    EXPECT_TRUE(weakSound.expired());
}

// Not destroyed either: with the registry off, nothing but the caller holds the controls, and
// their own listeners, callbacks and timers keep none of them alive.
TEST_F(ControlsOwnershipTest, ControlsLetGoWithoutDestroyAreFreedToo) {
    // Set before any control is made, so that none gets registered on construction.
    GuiModuleSettings::KEEP_TRACK_OF_COMPONNENTS = false;
    std::weak_ptr<GuiScroller> weakScroller;
    std::weak_ptr<GuiScrollBarLogic> weakBar;
    std::weak_ptr<GuiButtonWithBackground> weakButton;
    {
        auto scroller = platform::make<GuiScroller>(300, 200);
        for (int i = 0; i < 30; ++i) scroller->submitItem(box(300, 40));
        scroller->autoCreateScrollbar();
        stage().addChild(scroller);
        scroller->build();
        input().pointerMove(50, 150);
        input().pointerDown(50, 150);
        input().pointerMove(50, 100);
        input().pointerUp(50, 100);
        weakScroller = scroller;
        weakBar = scroller->scrollBar();

        auto button = platform::make<GuiButtonWithBackground>(box(100, 40), [] {}, u"", u"Caption");
        button->setEnableDoubleClick(true);
        // Places the button at 250 to 290, below the 200-pixel scroller, so the tap at 260 reaches
        // the button and not the list.
        button->setY(250);
        stage().addChild(button);
        input().tap(10, 260);
        weakButton = button;
        // Drops the stage's hold on both controls without destroying them; the local pointers go
        // at the end of the block.
        stage().removeChildren();
    }
    rt().advance(1000);
    EXPECT_TRUE(weakScroller.expired());
    EXPECT_TRUE(weakBar.expired());
    EXPECT_TRUE(weakButton.expired());
}

}  // namespace
