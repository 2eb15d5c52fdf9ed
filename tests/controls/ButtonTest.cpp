// Buttons on the headless stage: click reports to the three sinks with the button's own stage
// origin and the current screen, the track flag, the 250 ms split of single and double
// clicks, the drag limit, the disabled state and the mouse switch, simulated presses, captions,
// click sounds, hover, the toggle button with its radio hook, and destroy.
#include <gtest/gtest.h>

#include <functional>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/gui/buttons/GuiOnOffButton.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/controls/ControlsFixture.hpp"

namespace {

using namespace pimora;
using namespace controlstest;
using platform::String;
using Button = GuiButtonWithBackground;

class ButtonTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        GuiModuleSettings::AUTOSCALE_XY = false;
        recordFlow();
        // A holder at (100, 50) with the button at (20, 10) in it: the button's stage origin is
        // (120, 60), away from where the pointer presses it.
        holder = platform::make<platform::Sprite>();
        holder->setX(100);
        holder->setY(50);
        stage().addChild(holder);
    }
    std::shared_ptr<Button> makeButton(const String& id = u"ok", const String& caption = {}) {
        auto b = platform::make<Button>(box(100, 40), [this] { ++clicks; }, id, caption);
        b->setOnDoubleClickFunction([this] { ++doubleClicks; });
        b->setX(20);
        b->setY(10);
        holder->addChild(b);
        return b;
    }
    // A press and release at stage (x, y), the pointer travelling to (x + dx, y) in between.
    void pressAndRelease(double x, double y, double dx = 0) {
        input().pointerMove(x, y);
        input().pointerDown(x, y);
        input().pointerMove(x + dx, y);
        input().pointerUp(x + dx, y);
    }
    static platform::Error thrownBy(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::Error& e) {
            return e;
        }
        ADD_FAILURE() << "nothing was thrown";
        return platform::Error();
    }
    ClickReport report(const String& id, const String& state, const String& screen = {}) const {
        return {id, state, u"120", u"60", screen};
    }

    platform::SpritePtr holder;
    int clicks = 0;
    int doubleClicks = 0;
};

TEST_F(ButtonTest, AClickReportsTheButtonsOwnOriginToEverySinkWhileTracked) {
    auto second = secondEngine();
    startVexlo();
    auto b = makeButton(u"ok");
    EXPECT_TRUE(b->trackButton());
    input().tap(150, 75);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(flowClicks(), std::vector<ClickReport>{report(u"ok", u"Click")});
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_EQ(second->events[0].category, u"Click");
    EXPECT_EQ(second->events[0].action, u"Click");
    EXPECT_EQ(second->events[0].label, u"ok");
    EXPECT_EQ(vexloClicks(), std::vector<ClickReport>{report(u"ok", u"Click")});

    // Untracked: the flow logger alone.
    b->setTrackButton(false);
    input().tap(150, 75);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(flowClicks().size(), 2u);
    EXPECT_EQ(second->events.size(), 1u);
    EXPECT_EQ(vexloClicks().size(), 1u);
    b->setGoogleAnalyticsTracking(true);
    b->doDoubleClick();
    EXPECT_EQ(flowClicks().back(), report(u"ok", u"DoubleClick"));
    EXPECT_EQ(vexloClicks().back(), report(u"ok", u"DoubleClick"));
    EXPECT_EQ(second->events.back().action, u"DoubleClick");
}

TEST_F(ButtonTest, TheTrackFlagIsCopiedFromTheSettingAtConstruction) {
    auto second = secondEngine();
    GuiModuleSettings::GOOGLE_ANALYTICS_TRACK_BUTTONS = false;
    auto b = makeButton(u"quiet");
    GuiModuleSettings::GOOGLE_ANALYTICS_TRACK_BUTTONS = true;
    EXPECT_FALSE(b->trackButton());
    input().tap(150, 75);
    EXPECT_EQ(flowClicks().size(), 1u);
    EXPECT_TRUE(second->events.empty());
    // Without a second engine and with a Vexlo engine that was never initialised, only the
    // flow logger hears the click, and nothing is raised.
    Analytics::resetForTests();
    Analytics::pimoraAnalytics(Vexlo::create());
    b->setTrackButton(true);
    EXPECT_NO_THROW(input().tap(150, 75));
    EXPECT_EQ(flowClicks().size(), 2u);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClicksCarryTheCurrentScreen) {
    auto& manager = ScreenManager::Instance();
    stage().addChild(ScreenManager::InstancePtr());
    manager.submitScreen(platform::make<GuiBasicScreen>(u"MainMenu"));
    manager.gotoScreen(u"MainMenu");
    rt().advance(2000);
    ASSERT_EQ(manager.currentScreenID(), u"MainMenu");
    auto b = makeButton(u"go");
    b->doClick();
    EXPECT_EQ(flowClicks().back(), report(u"go", u"Click", u"MainMenu"));
}

TEST_F(ButtonTest, WithDoubleClicksOnAClickWaits250MsAndADoubleClickTakesItsPlace) {
    auto b = makeButton();
    b->setEnableDoubleClick(true);
    EXPECT_TRUE(b->doubleClickEnabled());
    EXPECT_FALSE(b->mouseChildren());
    input().tap(150, 75);
    rt().advance(249);
    EXPECT_EQ(clicks, 0);
    rt().advance(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(flowClicks(), std::vector<ClickReport>{report(u"ok", u"Click")});

    // Two taps the platform joins: the double-click action only.
    rt().advance(1000);
    input().tap(150, 75);
    rt().advance(100);
    input().tap(150, 75);
    rt().advance(1000);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(flowClicks().back(), report(u"ok", u"DoubleClick"));

    // Two taps too far apart to join: one click action, 250 ms after the second.
    input().tap(130, 75);
    rt().advance(200);
    input().tap(170, 75);
    rt().advance(249);
    EXPECT_EQ(clicks, 1);
    rt().advance(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubleClicks, 1);

    // Off again: clicks act at once.
    b->setEnableDoubleClick(false);
    EXPECT_TRUE(b->mouseChildren());
    input().tap(150, 75);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, DisabledButtonsTheMouseSwitchAndTheDragLimitGateClicksAndDoubleClicks) {
    auto b = makeButton();
    b->setEnableDoubleClick(true);
    input().tap(150, 75);
    rt().advance(300);
    ASSERT_NE(b->clickTimer(), nullptr);
    const size_t reports = flowClicks().size();

    b->setEnable(false);
    input().tap(150, 75);
    rt().advance(100);
    input().tap(150, 75);
    rt().advance(500);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 0);  // the double click passes the same gates as a click
    EXPECT_EQ(flowClicks().size(), reports);
    b->setEnable(true);

    GuiModuleSettings::ENABLE_MOUSE = false;
    input().tap(150, 75);
    rt().advance(100);
    input().tap(150, 75);
    rt().advance(500);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 0);
    GuiModuleSettings::ENABLE_MOUSE = true;

    // The click limit is 23 pixels: strictly more is a drag.
    b->setEnableDoubleClick(false);
    const struct {
        double travel;
        bool sensitive;
        bool acts;
    } cases[] = {{23, true, true}, {23.5, true, false}, {-30, true, false}, {23.5, false, true}, {-30, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.travel);
        b->setDragSensitive(c.sensitive);
        const int before = clicks;
        pressAndRelease(160, 75, c.travel);
        EXPECT_EQ(clicks - before, c.acts ? 1 : 0);
    }
}

TEST_F(ButtonTest, AButtonThatIgnoresTheMouseSwitchStillTakesClicks) {
    auto b = platform::make<Button>(box(100, 40), [this] { ++clicks; }, u"free", u"", Button::NO_VALUE, Button::NO_VALUE,
                                    u"", Button::NO_VALUE, 0, false);
    stage().addChild(b);
    GuiModuleSettings::ENABLE_MOUSE = false;
    input().tap(10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(flowClicks().size(), 1u);
}

TEST_F(ButtonTest, SimulatedClicksRunTheActionOnceAndStillDispatchClick) {
    auto b = makeButton();
    int heard = 0;
    b->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++heard; });
    // The mouse switch on: the dispatched click takes the button's own path, with its report.
    b->simulateClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(flowClicks().size(), 1u);
    // The tutorial's way: the switch off, the callback runs once and nothing is reported.
    GuiModuleSettings::ENABLE_MOUSE = false;
    b->simulateClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(flowClicks().size(), 1u);
    GuiModuleSettings::ENABLE_MOUSE = true;
    // Disabled: the same.
    b->setEnable(false);
    b->simulateClick();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(flowClicks().size(), 1u);
    b->setEnable(true);
    // With double clicks on, the reported run comes through the timer, still once.
    b->setEnableDoubleClick(true);
    b->simulateClick();
    EXPECT_EQ(clicks, 3);
    rt().advance(300);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(flowClicks().size(), 2u);
    // A simulated double click: through the handler when a click timer exists, once.
    int heardDouble = 0;
    b->addEventListener(platform::MouseEvent::DOUBLE_CLICK, [&](platform::Event&) { ++heardDouble; });
    b->simulateDoubleClick();
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(heardDouble, 1);
    EXPECT_EQ(flowClicks().back().state, u"DoubleClick");
    // Without one (double clicks never used), directly and unreported.
    auto fresh = makeButton(u"fresh");
    fresh->simulateDoubleClick();
    EXPECT_EQ(doubleClicks, 2);
    EXPECT_EQ(flowClicks().size(), 3u);
    // The base button's simulations do nothing.
    auto base = platform::make<GuiGeneralButton>(u"base");
    EXPECT_NO_THROW(base->simulateClick());
    EXPECT_NO_THROW(base->simulateDoubleClick());
}

TEST_F(ButtonTest, ConstructionErrorsComeBeforeAnythingIsRegistered) {
    const size_t registered = GuiComponents::registeredCount();
    const struct {
        const char* name;
        std::function<void()> make;
        const char16_t* text;
        const char16_t* location;
    } cases[] = {
        {"no content", [] { platform::make<Button>(nullptr, [] {}); }, u"GuiButtonWithBackground content must be non-null!",
         u"GuiButtonWithBackground"},
        {"no click", [] { platform::make<Button>(box(1, 1), nullptr); },
         u"GuiButtonWithBackground onClick function must be non-null!", u"GuiButtonWithBackground"},
        {"no on visual", [] { platform::make<GuiOnOffButton>(nullptr, box(1, 1)); },
         u"GuiOnOffButton onGui must be non-null!", u"GuiOnOffButton"},
        {"no off visual", [] { platform::make<GuiOnOffButton>(box(1, 1), nullptr); },
         u"GuiOnOffButton offGui function must be non-null!", u"GuiOnOffButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(isLoggerMessage(thrownBy(c.make).message, c.text, c.location));
    }
    EXPECT_EQ(GuiComponents::registeredCount(), registered);
    // No automatic ID was taken either.
    auto first = platform::make<Button>(box(1, 1), [] {});
    EXPECT_EQ(first->id(), u"GComp_GuiButtonWithBackground_1");
    // The toggle's visuals refuse null the same way and keep what they had.
    auto toggle = platform::make<GuiOnOffButton>(box(10, 10, 0x00FF00), box(10, 10, 0xFF0000));
    const auto shown = toggle->layer()->getChildAt(0);
    EXPECT_TRUE(isLoggerMessage(thrownBy([&] { toggle->setContentOn(nullptr); }).message,
                                u"GuiOnOffButton onGui must be non-null!", u"GuiOnOffButton"));
    EXPECT_TRUE(isLoggerMessage(thrownBy([&] { toggle->setContentOff(nullptr); }).message,
                                u"GuiOnOffButton offGui function must be non-null!", u"GuiOnOffButton"));
    EXPECT_EQ(toggle->layer()->getChildAt(0), shown);
}

TEST_F(ButtonTest, CaptionsAreBitmapsCentredOnTheContent) {
    GuiModuleSettings::TEXT_COLOR = 0x123456;
    // No caption: no label is made (no automatic ID used up), and the colour is the setting's.
    auto plain = platform::make<Button>(box(100, 40), [] {}, u"plain");
    EXPECT_EQ(plain->textColor(), 0x123456u);
    EXPECT_EQ(platform::make<Button>(box(1, 1), [] {})->id(), u"GComp_GuiButtonWithBackground_1");

    auto b = platform::make<Button>(box(200, 80), [] {}, u"cap", u"Go", 30, 0xFFFFFF, u"", Button::NO_VALUE, 6);
    EXPECT_EQ(b->textColor(), 0xFFFFFFu);
    EXPECT_TRUE(b->buttonMode());
    EXPECT_TRUE(b->cacheAsBitmap());
    const auto& content = b->getChildAt(0)->asContainer()->children();
    ASSERT_EQ(content.size(), 2u);
    auto caption = std::dynamic_pointer_cast<platform::Bitmap>(content[1]);
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->x(), (200 - caption->width()) * 0.5);
    EXPECT_DOUBLE_EQ(caption->y(), (80 - caption->height()) * 0.5 + 6);
    EXPECT_GT(caption->width(), 10);

    // text always redraws; textColor only on a change.
    const auto container = b->getChildAt(0)->asContainer();
    b->setText(u"Go");
    const auto redrawn = container->getChildAt(1);
    EXPECT_NE(redrawn, caption);
    b->setTextColor(0xFFFFFF);
    EXPECT_EQ(container->getChildAt(1), redrawn);
    b->setTextColor(0x000000);
    EXPECT_NE(container->getChildAt(1), redrawn);
    EXPECT_EQ(b->textColor(), 0u);
    b->setText(u"");
    EXPECT_EQ(container->numChildren(), 1);
    // A caption larger than the content enlarges the measure it is centred in.
    auto small = platform::make<Button>(box(10, 10), [] {}, u"small", u"A long caption", 30);
    auto smallCaption = small->getChildAt(0)->asContainer()->getChildAt(1);
    EXPECT_DOUBLE_EQ(smallCaption->x(), 0);
    EXPECT_DOUBLE_EQ(smallCaption->y(), 0);
}

TEST_F(ButtonTest, ClickSoundsLoadThroughTheEngineAndPlayOnEveryReport) {
    serveSound("http://sounds.test/click.wav", 200);
    auto b = makeButton();
    // Without an initialised engine, setting a sound gets the engine's own error.
    EXPECT_THROW(b->clickSound(u"http://sounds.test/click.wav"), platform::Error);
    SorbeluneSoundsEngine::init(0.5);
    b->clickSound(u"http://sounds.test/click.wav", 1.5);
    EXPECT_DOUBLE_EQ(b->clickVolume(), 1);
    const SoundManagerPtr sound = SorbeluneSoundsEngine::getSound(u"http://sounds.test/click.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->id(), u"http://sounds.test/click.wav");
    rt().advance(10);
    input().tap(150, 75);
    ASSERT_NE(sound->_channel, nullptr);
    EXPECT_TRUE(sound->_channel->active());
    EXPECT_DOUBLE_EQ(sound->_channel->soundTransform().volume, 0.5);
    EXPECT_EQ(mixer().voiceCount(), 1u);
    b->clickSound(u"http://sounds.test/click.wav", 0.4);
    b->doDoubleClick();
    EXPECT_DOUBLE_EQ(sound->_channel->soundTransform().volume, 0.2);
    EXPECT_EQ(SorbeluneSoundsEngine::sounds().size(), 1u);
    // An empty location loads nothing and clicks stay silent.
    rt().advance(500);
    b->clickSound(u"", 1);
    input().tap(150, 75);
    EXPECT_EQ(mixer().voiceCount(), 0u);
    EXPECT_EQ(SorbeluneSoundsEngine::sounds().size(), 1u);
}

TEST_F(ButtonTest, HoverCallsItsCallbackOncePerPointerOver) {
    auto b = makeButton();
    int hovers = 0;
    b->setOnHover([&] { ++hovers; });
    b->setOnHover([&] { ++hovers; });
    input().pointerMove(5, 5);
    input().pointerMove(150, 75);
    EXPECT_EQ(hovers, 1);
    input().pointerMove(5, 5);
    input().pointerMove(150, 75);
    EXPECT_EQ(hovers, 2);
    b->destroy();
    input().pointerMove(5, 5);
    input().pointerMove(150, 75);
    EXPECT_EQ(hovers, 2);
}

TEST_F(ButtonTest, DestroyEndsTheClicksAndStopsThePendingTimer) {
    auto b = makeButton();
    b->setEnableDoubleClick(true);
    input().tap(150, 75);
    auto timer = b->clickTimer();
    ASSERT_NE(timer, nullptr);
    b->destroy();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(b->clickTimer(), nullptr);
    EXPECT_EQ(b->visualContent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(b->parent(), holder.get());
    rt().advance(500);
    input().tap(150, 75);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(flowClicks().empty());
}

class OnOffButtonTest : public ButtonTest {
protected:
    std::shared_ptr<GuiOnOffButton> makeToggle(bool isOn = true) {
        onVisual = box(60, 30, 0x00AA00);
        offVisual = box(60, 30, 0xAA0000);
        auto t = platform::make<GuiOnOffButton>(onVisual, offVisual, [this] { ++ons; }, [this] { ++offs; }, u"tg", isOn);
        t->setX(20);
        t->setY(10);
        holder->addChild(t);
        return t;
    }
    platform::DisplayObjectPtr shown(const std::shared_ptr<GuiOnOffButton>& t) { return t->layer()->getChildAt(0); }

    platform::SpritePtr onVisual, offVisual;
    int ons = 0, offs = 0;
};

TEST_F(OnOffButtonTest, APressTogglesAndReportsTheNewState) {
    auto second = secondEngine();
    startVexlo();
    auto t = makeToggle();
    EXPECT_EQ(ons + offs, 0);
    EXPECT_EQ(shown(t), onVisual);
    input().tap(130, 70);
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(shown(t), offVisual);
    // The flow logger hears the plain click; the engines hear the state.
    EXPECT_EQ(flowClicks(), std::vector<ClickReport>{report(u"tg", u"Click")});
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_EQ(second->events[0].category, u"Click");
    EXPECT_EQ(second->events[0].action, u"Off");
    EXPECT_EQ(vexloClicks(), std::vector<ClickReport>{report(u"tg", u"Off")});
    EXPECT_TRUE(t->trackButton());
    input().tap(130, 70);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(vexloClicks().back(), report(u"tg", u"On"));
    // Untracked: the flow logger only.
    t->setTrackButton(false);
    input().tap(130, 70);
    EXPECT_EQ(second->events.size(), 2u);
    EXPECT_EQ(vexloClicks().size(), 2u);
    EXPECT_EQ(flowClicks().size(), 3u);
}

TEST_F(OnOffButtonTest, AnOffButtonWithATurnAllOffHookLeavesTheGroupToTheHook) {
    auto second = secondEngine();
    auto t = makeToggle(false);
    GuiOnOffButton* hooked = nullptr;
    t->setTurnAllOff([&](GuiOnOffButton& b) { hooked = &b; });
    input().tap(130, 70);
    EXPECT_EQ(hooked, t.get());
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(ons + offs, 0);
    EXPECT_EQ(flowClicks().size(), 1u);
    EXPECT_TRUE(second->events.empty());
    // An on button turns off whatever the hook.
    t->setVisualOn();
    hooked = nullptr;
    input().tap(130, 70);
    EXPECT_EQ(hooked, nullptr);
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(second->events.back().action, u"Off");
}

TEST_F(OnOffButtonTest, StateWritesVisualsAndTheGatesOfAPress) {
    auto t = makeToggle();
    t->setIsOn(true);
    EXPECT_EQ(ons, 1);  // again, although it was on
    t->setVisualOn();
    EXPECT_EQ(ons, 1);
    t->setVisualOff();
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(shown(t), offVisual);
    EXPECT_EQ(offs, 0);
    t->setIsOn(false);
    EXPECT_EQ(offs, 1);
    EXPECT_TRUE(flowClicks().empty());

    // A new visual for the current state shows at once.
    auto other = box(60, 30, 0x0000AA);
    t->setContentOff(other);
    EXPECT_EQ(shown(t), other);
    t->setContentOn(onVisual);
    EXPECT_EQ(shown(t), other);

    bool allowed = false;
    t->setCanClick([&] { return allowed; });
    input().tap(130, 70);
    EXPECT_FALSE(t->isOn());
    allowed = true;
    t->setEnable(false);
    input().tap(130, 70);
    EXPECT_FALSE(t->isOn());
    t->setEnable(true);
    GuiModuleSettings::ENABLE_MOUSE = false;
    input().tap(130, 70);
    EXPECT_FALSE(t->isOn());
    // simulateClick consults none of them.
    allowed = false;
    t->setEnable(false);
    t->simulateClick();
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(flowClicks().size(), 1u);
    GuiModuleSettings::ENABLE_MOUSE = true;
    t->destroy();
    EXPECT_EQ(t->layer(), nullptr);
}

TEST_F(OnOffButtonTest, TheTrackFlagComesBackWhenTheBaseReportFails) {
    auto t = makeToggle();
    SorbeluneSoundsEngine::init(1);
    SorbeluneSoundsEngine::loadSoundBytes(u"toggle.wav", u"toggle.wav", makeWav(50));
    t->clickSound(u"toggle.wav");
    SorbeluneSoundsEngine::resetForTests();
    EXPECT_THROW(t->doClick(), platform::Error);
    EXPECT_TRUE(t->trackButton());
}

}  // namespace
