// The screen manager: the timeline of a change, history and back, popups, the loading overlay,
// the registry, analytics reports, overlapping changes and the ruled repairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/ads/AdData.hpp"
#include "pimora/guiModule/ads/IMonetization.hpp"
#include "pimora/guiModule/ads/InterstitialEvent.hpp"
#include "pimora/guiModule/ads/ScreenAdsTypes.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/boot/TestScreen.hpp"
#include "tests/support/HeldPopupRows.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

// Drives the ScreenManager singleton on the fixture's stage and steps through its delays with
// advance(), then checks which layer holds a screen, the current ID and the history. Two recorders
// run alongside: changes collects the ID of each SCREEN_CHANGE event, and journal is handed to the
// test screens, which note their own steps in it. Tests register screens with screen(), bring them
// to a resting state with show(), and often clear a recorder so that later comparisons cover just
// the step under test. Absolute offsets from a saved t0 pin the timeline: build at 200 ms, motion
// at 400 ms, announcement at about 700 ms.
class ScreenManagerTest : public BootFixture {
protected:
    // The base set-up has to come first: Instance() throws when the module is not initiated, as
    // the singleton test below shows. The manager joins the stage before any screen is submitted,
    // so its layers are already in the display tree.
    void SetUp() override {
        BootFixture::SetUp();
        sm = ScreenManager::InstancePtr();
        stage().addChild(sm);
        sm->addEventListener(ScreenEvent::SCREEN_CHANGE, [this](platform::Event& e) {
            auto* se = dynamic_cast<ScreenEvent*>(&e);
            changes.push_back(se && se->ScreenID ? platform::toUtf8(*se->ScreenID) : "<none>");
        });
    }

    // Submits the screen under its ID, so tests that need no handle may drop the result and reach
    // it later by that ID. The defaults give a full screen with a SWEEP_LEFT transition; passing
    // {} as the transition makes a screen that appears without motion.
    std::shared_ptr<TestScreen> screen(const char16_t* id, const char16_t* type = ScreenType::SCREEN,
                                       const TransitionValue& transition = u"SWEEP_LEFT", uint32_t colour = 0x3366AA) {
        auto s = platform::make<TestScreen>(id, type, transition, colour);
        // Set before submitScreen(), so whatever the screen does from its submission on can be
        // noted.
        s->journal = &journal;
        sm->submitScreen(s);
        return s;
    }
    // Shows the screen and lets its change finish.
    void show(const char16_t* id) {
        sm->gotoScreen(id);
        // 800 ms outlasts a change with a transition, which is announced at about 700 ms, and also
        // a popup without one, which arrives at 400 ms. A shorter wait would leave timers running
        // into the next step of the test.
        advance(800);
    }
    // Looks at the direct parent alone: an object nested deeper in the layer counts as absent, and
    // so does a null pointer.
    bool onLayer(const platform::SpritePtr& layer, const std::shared_ptr<platform::DisplayObject>& o) const {
        return o && o->parent() == layer.get();
    }
    std::vector<String> history() const { return sm->history(); }

    // A share of its own, so the object outlives dropShared() in the tests that take the singleton
    // away.
    std::shared_ptr<ScreenManager> sm;
    std::vector<std::string> changes;
    // Entries have the form "ID:step", for example "B:init" or "A:clear", in the order in which
    // they happened across all screens.
    std::vector<std::string> journal;
};

TEST_F(ScreenManagerTest, TimelineOfAChangeWithATransition) {
    auto a = screen(u"A");
    auto b = screen(u"B");
    show(u"A");
    ASSERT_EQ(changes, std::vector<std::string>({"A"}));
    journal.clear();
    // Later waits are written as t0 + offset - now(), so any overshoot of one advance() is taken
    // off the next and the offsets do not drift.
    const double t0 = now();
    const double W = stage().stageWidth();

    sm->gotoScreen(u"B");
    // 0 ms: B is built once and reset, the loading overlay is up, nothing else has moved.
    EXPECT_EQ(journal, std::vector<std::string>({"B:init", "B:reset"}));
    EXPECT_TRUE(onLayer(sm->loadingLayer(), sm->dimmingRectangle()));
    EXPECT_TRUE(onLayer(sm->contentLayer(), a));
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
    EXPECT_EQ(sm->currentScreenID(), u"B");

    advance(t0 + 200 - now());
    // 200 ms: A is cleared and gone, B is in place but hidden under A's snapshot, overlay gone.
    EXPECT_EQ(journal, std::vector<std::string>({"B:init", "B:reset", "A:clear"}));
    EXPECT_FALSE(onLayer(sm->contentLayer(), a));
    EXPECT_TRUE(onLayer(sm->contentLayer(), b));
    EXPECT_FALSE(b->visible());
    ASSERT_EQ(sm->mockupLayer()->numChildren(), 1);
    // The handle is kept because the snapshot leaves the layer at the end of the motion, while its
    // position is read in between.
    auto snapshot = sm->mockupLayer()->getChildAt(0);
    EXPECT_DOUBLE_EQ(snapshot->x(), 0);
    EXPECT_EQ(sm->loadingLayer()->numChildren(), 0);

    // 399 and 401 bracket the start of the motion at 400 ms: B must still be hidden just before it
    // and visible just after it.
    advance(t0 + 399 - now());
    EXPECT_FALSE(b->visible());
    advance(t0 + 401 - now());
    // 400 ms: the motion starts: B from the right edge, the snapshot from the rest position.
    EXPECT_TRUE(b->visible());
    EXPECT_NEAR(b->x(), W, 1e-9);

    // 550 ms lies midway between the start at 400 and the end at about 700, so both positions must
    // be strictly between their end points, whatever easing is used.
    advance(t0 + 550 - now());
    // Half-way: B is moving in while the snapshot moves out to the left.
    EXPECT_GT(b->x(), 0);
    EXPECT_LT(b->x(), W);
    EXPECT_LT(snapshot->x(), 0);
    EXPECT_GT(snapshot->x(), -W);
    EXPECT_EQ(changes.size(), 1u);

    // Nothing may be announced at 690 ms. The next look is at 760 and not 701, which leaves room
    // for the last frames of the motion.
    advance(t0 + 690 - now());
    EXPECT_EQ(changes.size(), 1u);
    advance(t0 + 760 - now());
    // About 700 ms: the snapshot is dropped and the change is announced.
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(b->x(), 0);
    EXPECT_EQ(changes, std::vector<std::string>({"A", "B"}));
}

// With no screen to leave there is nothing to photograph, so A's SWEEP_LEFT is skipped and the
// build at 200 ms also announces the change. The waits of 199 and then 2 ms put the checks on
// either side of that moment.
TEST_F(ScreenManagerTest, TheFirstChangeHasNoSnapshotAndAnnouncesAt200) {
    DebugLogger::CACHE_LOG = true;
    auto a = screen(u"A");
    sm->gotoScreen(u"A");
    advance(199);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(onLayer(sm->contentLayer(), a));
    advance(2);
    EXPECT_EQ(changes, std::vector<std::string>({"A"}));
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(onLayer(sm->contentLayer(), a));
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
    EXPECT_EQ(sm->loadingLayer()->numChildren(), 0);
    const String log = DebugLogger::extractCurrentLog();
    // An absent source is logged as empty text and its visit time as 0.
    EXPECT_NE(log.find(u"{TargetScreenID:A, SourceScreenID:, SourceVisitTimeSecs:0}"), String::npos)
        << platform::toUtf8(log);
}

TEST_F(ScreenManagerTest, AnalyticsHearsSourceTargetAndWholeSecondsSinceTheLastCall) {
    DebugLogger::CACHE_LOG = true;
    auto engine = Vexlo::create();
    engine->init(u"token");
    Analytics::pimoraAnalytics(engine);
    // Taken after init(), so whatever the engine queued while starting is left out of the count at
    // the end.
    const size_t queued = engine->queueLength();
    screen(u"A");
    screen(u"B");
    screen(u"P", ScreenType::POPUP, {});
    show(u"A");
    advance(2700);  // 3.5 s after the first call
    sm->gotoScreen(u"P");
    // 1990 ms is chosen to tell truncation from rounding: the report must say 1 second, where
    // rounding would give 2. The 3500 ms before it must likewise give 3.
    advance(1990);
    sm->gotoScreen(u"B");
    const String log = DebugLogger::extractCurrentLog();
    EXPECT_NE(log.find(u"{TargetScreenID:P, SourceScreenID:A, SourceVisitTimeSecs:3}"), String::npos)
        << platform::toUtf8(log);
    // Measured from the previous call, popups included.
    EXPECT_NE(log.find(u"{TargetScreenID:B, SourceScreenID:P, SourceVisitTimeSecs:1}"), String::npos);
    // One report for each of the three gotoScreen() calls, to A, P and B; the popup counts like a
    // full screen.
    EXPECT_EQ(engine->queueLength(), queued + 3);
}

TEST_F(ScreenManagerTest, HistoryAndBack) {
    screen(u"A");
    screen(u"B");
    screen(u"C");
    show(u"A");
    show(u"B");
    show(u"C");
    EXPECT_EQ(history(), std::vector<String>({u"A", u"B", u"C"}));
    // back() drops the last entry and visits the one before it without recording that visit: A, B,
    // C becomes A, B and not A, B, C, B.
    sm->back();
    advance(800);
    EXPECT_EQ(sm->currentScreenID(), u"B");
    EXPECT_EQ(history(), std::vector<String>({u"A", u"B"}));
    sm->back();
    advance(800);
    EXPECT_EQ(sm->currentScreenID(), u"A");
    EXPECT_EQ(history(), std::vector<String>({u"A"}));
    traced.clear();
    // With one entry left there is no earlier screen, so the call only traces a message and leaves
    // the current screen alone.
    sm->back();
    EXPECT_EQ(tracedCount(u"Can't go back, there is no more screens in ScreenManager's history"), 1u);
    EXPECT_EQ(sm->currentScreenID(), u"A");
    // A visit of the screen that is already last is recorded again.
    show(u"A");
    EXPECT_EQ(history(), std::vector<String>({u"A", u"A"}));
    // The last entry survives the clearing: A, A becomes A. That entry alone is not enough for
    // back(), which refuses again below.
    sm->clearHistory();
    EXPECT_EQ(history(), std::vector<String>({u"A"}));
    traced.clear();
    sm->back();
    EXPECT_EQ(tracedCount(u"Can't go back"), 1u);
}

TEST_F(ScreenManagerTest, APopupOverADimmedStage) {
    auto a = screen(u"A");
    auto p = screen(u"P", ScreenType::POPUP, {}, 0xAA3333);
    show(u"A");
    changes.clear();
    p->graphics().beginFill(0x00FF00, 1);  // the popup's own drawing is lost on each visit
    p->graphics().drawRect(0, 0, 10, 10);
    p->graphics().endFill();

    sm->gotoScreen(u"P");
    // The current ID switches inside the call, 400 ms before the popup reaches its layer; the
    // history does not take popups at all.
    EXPECT_EQ(sm->currentScreenID(), u"P");
    EXPECT_EQ(history(), std::vector<String>({u"A"}));
    EXPECT_TRUE(p->graphics().empty());
    // 399 and then 2 ms bracket the popup's arrival at 400 ms.
    advance(399);
    EXPECT_FALSE(onLayer(sm->popupLayer(), p));
    advance(2);
    ASSERT_EQ(sm->popupLayer()->numChildren(), 2);
    // Child 0 is drawn first, so the rectangle has to be there to dim the screen below without
    // covering the popup.
    EXPECT_EQ(sm->popupLayer()->getChildAt(0), sm->dimmingRectangle());
    EXPECT_EQ(sm->popupLayer()->getChildAt(1), p);
    EXPECT_TRUE(onLayer(sm->contentLayer(), a));  // the screen stays under it
    EXPECT_EQ(a->clears, 0);
    advance(500);
    EXPECT_TRUE(changes.empty());  // popups raise no change event
    // The pixel is read as ARGB, with alpha in the top byte. Half of 255 is 127.5, so the
    // tolerance of 1 accepts both 127 and 128.
    const uint32_t dim = sm->dimmingRectangle()->bitmapData()->getPixel32(5, 5);
    EXPECT_NEAR(double(dim >> 24), 0.5 * 255, 1.0);  // black at half opacity
    EXPECT_EQ(dim & 0xFFFFFF, 0u);

    // Takes the popup and the rectangle off the layer at once, without waiting. The popup's clear
    // step is not run and no change event is raised.
    sm->clearPopup();
    EXPECT_EQ(sm->currentScreenID(), u"A");
    EXPECT_EQ(sm->popupLayer()->numChildren(), 0);
    EXPECT_EQ(p->clears, 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScreenManagerTest, APopupWithATransitionMovesItsPictureInFirst) {
    screen(u"A");
    auto p = screen(u"P", ScreenType::POPUP, u"FADE", 0xAA3333);
    show(u"A");
    sm->gotoScreen(u"P");
    advance(401);
    // The picture fades in under the dimming rectangle; the popup itself waits.
    ASSERT_EQ(sm->mockupLayer()->numChildren(), 1);
    EXPECT_TRUE(onLayer(sm->popupLayer(), sm->dimmingRectangle()));
    EXPECT_FALSE(onLayer(sm->popupLayer(), p));
    // Just 1 ms into the fade the picture must still be mostly transparent; by 801 ms it has given
    // way to the real popup.
    EXPECT_LT(sm->mockupLayer()->getChildAt(0)->alpha(), 0.5);
    advance(400);
    EXPECT_TRUE(onLayer(sm->popupLayer(), p));
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
    EXPECT_EQ(p->transition() != nullptr, true);  // its own transition is back after the visit
}

// Leaving a popup for a full screen runs the popup's clear step, but that does not take it off its
// layer. The removal belongs to clearPopup(), so the two are checked separately.
TEST_F(ScreenManagerTest, AFullScreenOverAPopupLeavesThePopupUntilClearPopup) {
    screen(u"A");
    screen(u"B");
    auto p = screen(u"P", ScreenType::POPUP, {});
    show(u"A");
    show(u"P");
    show(u"B");
    EXPECT_EQ(p->clears, 1);  // the popup was the previous screen
    EXPECT_TRUE(onLayer(sm->popupLayer(), p));
    EXPECT_EQ(sm->currentScreenID(), u"B");
    sm->clearPopup();
    // As the manager has always done: the screen under the popup is current again.
    EXPECT_EQ(sm->currentScreenID(), u"A");
    EXPECT_EQ(sm->popupLayer()->numChildren(), 0);
}

TEST_F(ScreenManagerTest, BackWhileAPopupIsUpGoesBeforeTheScreenUnderIt) {
    screen(u"A");
    screen(u"B");
    screen(u"P", ScreenType::POPUP, {});
    show(u"A");
    show(u"B");
    auto p = sm->getScreenByID(u"P");
    show(u"P");
    // The history is A, B because P was not recorded. back() therefore drops B and goes to A,
    // instead of merely closing the popup over B.
    sm->back();
    advance(800);
    EXPECT_EQ(sm->currentScreenID(), u"A");
    // The popup stays; its dimming rectangle went to the loading overlay of the change.
    EXPECT_TRUE(onLayer(sm->popupLayer(), p));
    EXPECT_EQ(history(), std::vector<String>({u"A"}));
}

TEST_F(ScreenManagerTest, TheLoadingOverlayBlocksTaps) {
    auto a = screen(u"A", ScreenType::SCREEN, {});
    show(u"A");
    auto button = platform::make<platform::Sprite>();
    button->graphics().beginFill(0xFF0000, 1);
    button->graphics().drawRect(0, 0, 100, 100);
    button->graphics().endFill();
    a->addChild(button);
    int clicks = 0;
    button->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++clicks; });

    // The same point, inside the 100 by 100 button, is tapped three times. Only the overlay
    // differs, so a count that stays at 1 for the second tap must come from it.
    input().tap(50, 50);
    EXPECT_EQ(clicks, 1);
    sm->showLoading();
    input().tap(50, 50);
    EXPECT_EQ(clicks, 1);
    sm->clearLoading();
    input().tap(50, 50);
    EXPECT_EQ(clicks, 2);
}

// There is a single dimming rectangle, shared by the popup layer and the loading overlay. A
// display object has one parent, so showing the overlay pulls it out from behind the popup, and
// clearLoading() detaches it without giving it back: its parent ends up null.
TEST_F(ScreenManagerTest, ShowLoadingTakesTheDimmingRectangleFromBehindAPopup) {
    screen(u"A");
    auto p = screen(u"P", ScreenType::POPUP, {});
    show(u"A");
    show(u"P");
    ASSERT_TRUE(onLayer(sm->popupLayer(), sm->dimmingRectangle()));
    sm->showLoading();
    EXPECT_TRUE(onLayer(sm->loadingLayer(), sm->dimmingRectangle()));
    EXPECT_EQ(sm->popupLayer()->numChildren(), 1);
    sm->clearLoading();
    EXPECT_EQ(sm->popupLayer()->numChildren(), 1);
    EXPECT_TRUE(onLayer(sm->popupLayer(), p));
    EXPECT_EQ(sm->dimmingRectangle()->parent(), nullptr);
}

TEST_F(ScreenManagerTest, EveryBuildClearsTheLoadingOverlay) {
    screen(u"A");
    screen(u"B");
    show(u"A");
    // With false as the third argument the overlay is not raised for this change, so the layer is
    // empty right after the call.
    sm->gotoScreen(u"B", {}, false);
    EXPECT_EQ(sm->loadingLayer()->numChildren(), 0);
    sm->showLoading();  // shown by someone else
    // The build at 200 ms empties the overlay even though this change did not show it, so a caller
    // cannot keep its own overlay up across a build.
    advance(210);
    EXPECT_EQ(sm->loadingLayer()->numChildren(), 0);
}

TEST_F(ScreenManagerTest, LoadingElementTextAndStyle) {
    auto wait = platform::make<GuiTextQuick>(u"wait", 30);
    sm->submitLoading(wait);
    EXPECT_TRUE(onLayer(sm->loadingLayer(), wait));  // shown at once
    sm->clearLoading();
    EXPECT_FALSE(onLayer(sm->loadingLayer(), wait));
    // Until setLoadingText() has made the label, a text passed here has nowhere to go and is
    // dropped; the element itself is still shown.
    sm->showLoading(u"Please wait");
    EXPECT_TRUE(onLayer(sm->loadingLayer(), wait));
    EXPECT_EQ(sm->loadingText(), nullptr);  // no label without setLoadingText

    sm->setLoadingText(u"Working");
    ASSERT_NE(sm->loadingText(), nullptr);
    EXPECT_EQ(sm->loadingText()->text(), u"Working");
    EXPECT_TRUE(onLayer(sm->loadingLayer(), sm->loadingText()));
    sm->showLoading(u"Please wait");
    EXPECT_EQ(sm->loadingText()->text(), u"Please wait");
    EXPECT_EQ(sm->loadingText()->align(), u"GuiElementAlignmentMethods.STAGE_BOTTOM_CENTER");

    auto old = sm->loadingText();
    // Makes a new label object instead of restyling the old one, and leaves it off the layer.
    // Pointers to the earlier label no longer refer to the one in use.
    sm->setupLoadingText(20, {}, 0x00FF00);
    EXPECT_NE(sm->loadingText(), old);
    EXPECT_FALSE(onLayer(sm->loadingLayer(), sm->loadingText()));
    EXPECT_EQ(sm->loadingText()->textColor(), 0x00FF00u);

    auto next = platform::make<GuiTextQuick>(u"next", 30);
    // A newly submitted element takes the place of the earlier one on the layer and is shown
    // straight away.
    sm->submitLoading(next);
    EXPECT_FALSE(onLayer(sm->loadingLayer(), wait));
    EXPECT_TRUE(onLayer(sm->loadingLayer(), next));
}

TEST_F(ScreenManagerTest, RegistryRefusalsAndReplacement) {
    auto first = screen(u"A");
    traced.clear();
    auto second = screen(u"A", ScreenType::SCREEN, {}, 0x00AA00);
    EXPECT_EQ(tracedCount(u"Screen with ID 'A' already exists! overwriting."), 1u);
    // Overwriting an ID does not destroy the screen that held it; the manager merely stops using
    // it, so its inits stay at 0 below.
    EXPECT_EQ(first->destroys, 0);
    show(u"A");
    EXPECT_TRUE(onLayer(sm->contentLayer(), second));
    EXPECT_EQ(first->inits, 0);

    auto notAScreen = platform::make<GuiTextQuick>(u"x");
    // Cuts the message at the first " {", so extra details added in braces do not matter to the
    // comparison; a message without them is compared whole. Returning a text when nothing is
    // thrown makes a missing refusal fail readably.
    auto messageOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::Error& e) {
            return platform::toUtf8(e.message.substr(0, e.message.find(u" {")));
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(messageOf([&] { sm->submitScreen(notAScreen); }),
              "Game screen must also implement 'IGameScreen' interface!");
    auto anonymous = platform::make<TestScreen>(u"tmp", ScreenType::SCREEN, TransitionValue(), 0);
    anonymous->m_id.clear();
    EXPECT_EQ(messageOf([&] { sm->submitScreen(anonymous); }), "Game screen must have an ID!");
    EXPECT_EQ(messageOf([&] { sm->getScreenByID(u"Z"); }), "no such screen: \"Z\"");
    EXPECT_EQ(messageOf([&] { sm->gotoScreen(u"Z"); }), "Screen with ID 'Z' doesnt exists!");
    // The refused visit to Z must not leave an entry behind, or a later back() would head for a
    // screen that is not registered.
    EXPECT_EQ(history(), std::vector<String>({u"A"}));
    EXPECT_EQ(sm->getScreenByID(u"A"), second);
}

TEST_F(ScreenManagerTest, TwoChangesCloseTogetherBuildTheLaterScreenTwice) {
    auto a = screen(u"A");
    auto b = screen(u"B");
    auto c = screen(u"C");
    show(u"A");
    sm->gotoScreen(u"B");
    // C is asked for at 100 ms, before B's build at 200. Both pending builds then run, at 200 and
    // 300 ms, and both find C as the current screen and B as the previous one.
    advance(100);
    sm->gotoScreen(u"C");
    advance(900);
    EXPECT_EQ(sm->currentScreenID(), u"C");
    EXPECT_TRUE(onLayer(sm->contentLayer(), c));
    EXPECT_FALSE(onLayer(sm->contentLayer(), b));
    EXPECT_EQ(b->clears, 2);  // each build clears the previous screen, B
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
    EXPECT_EQ(changes.back(), "C");
}

TEST_F(ScreenManagerTest, ATransitionNameCountsForOneVisitOnly) {
    auto a = screen(u"A", ScreenType::SCREEN, {});
    auto b = screen(u"B", ScreenType::SCREEN, {});
    show(u"A");
    sm->gotoScreen(u"B", u"FADE");
    // 450 ms is 50 ms into the fade that starts at 400, so alpha must lie strictly between 0 and
    // 1.
    advance(450);
    EXPECT_GT(b->alpha(), 0);
    EXPECT_LT(b->alpha(), 1);  // fading in
    advance(400);
    // The name passed to gotoScreen() is put on the screen for the visit and taken off afterwards;
    // B had no transition of its own, so null comes back.
    EXPECT_EQ(b->transition(), nullptr);
    show(u"A");
    sm->gotoScreen(u"B");
    advance(201);
    EXPECT_TRUE(b->visible());  // no motion this time: shown at the build
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
}

TEST_F(ScreenManagerTest, RemovedScreensLeaveTheHistory) {
    screen(u"A");
    screen(u"B");
    screen(u"C");
    show(u"A");
    show(u"B");
    show(u"C");
    sm->removeScreen(u"B");
    // Taking out a middle entry joins its neighbours, so back() goes from C straight to A and does
    // not look for B.
    EXPECT_EQ(history(), std::vector<String>({u"A", u"C"}));
    sm->back();
    advance(800);
    EXPECT_EQ(sm->currentScreenID(), u"A");
    // Removing the current screen leaves no current ID, and the manager does not pick another
    // screen by itself.
    sm->removeScreen(u"A");
    EXPECT_EQ(sm->currentScreenID(), u"");
    EXPECT_EQ(history(), std::vector<String>());
}

TEST_F(ScreenManagerTest, BackSurvivesAScreenThatChangesTheHistoryWhileItComes) {
    // IDs too long to sit inside the string object, so that the entry freed below takes its
    // text with it; the flow logger reads the ID after the screen's reset.
    DebugLogger::CACHE_LOG = true;
    screen(u"FirstLongScreen");
    auto b = screen(u"SecondLongScreen");
    screen(u"ThirdLongScreen");
    show(u"FirstLongScreen");
    show(u"SecondLongScreen");
    show(u"ThirdLongScreen");
    b->onReset = [this] { sm->clearHistory(); };  // frees the entry back() is going to
    sm->back();
    // The reset runs inside back() itself, not at the delayed build, so the hook can be taken off
    // as soon as the call returns.
    b->onReset = nullptr;
    advance(800);
    EXPECT_EQ(sm->currentScreenID(), u"SecondLongScreen");
    EXPECT_EQ(changes.back(), "SecondLongScreen");
    EXPECT_EQ(history(), std::vector<String>({u"SecondLongScreen"}));
    const String log = DebugLogger::extractCurrentLog();
    EXPECT_NE(log.find(u"{TargetScreenID:SecondLongScreen, SourceScreenID:ThirdLongScreen,"), String::npos)
        << platform::toUtf8(log);
}

// A popup asked for while a full-screen change is under way waits for that change to be
// announced, whenever it is asked for; closing it shows the new screen.
TEST_F(ScreenManagerTest, APopupAskedForDuringAChangeOpensOverTheNewScreenOnceItIsAnnounced) {
    auto a = screen(u"A");
    auto b = screen(u"B");
    auto p = screen(u"P", ScreenType::POPUP, {});
    // The announcement goes into the same journal as the screens' own steps, so its order relative
    // to "P:reset" can be read from one list.
    sm->addEventListener(ScreenEvent::SCREEN_CHANGE, [this](platform::Event&) {
        journal.push_back("announced:" + platform::toUtf8(sm->currentScreenID()));
    });
    for (const double at : testsupport::kPopupAskedAt) {
        SCOPED_TRACE(at);
        // Each round starts again from A at rest; the journal is cleared after that, or the
        // announcement of an earlier round could satisfy the search below.
        show(u"A");
        journal.clear();
        const double t0 = now();
        sm->gotoScreen(u"B");
        advance(at);
        sm->gotoScreen(u"P");
        // Before the announcement at about 700 ms the request is held and B stays current; after
        // it the popup is accepted at once and its ID takes over.
        EXPECT_EQ(sm->currentScreenID(), at < 700 ? u"B" : u"P");
        advance(t0 + 1600 - now());
        EXPECT_TRUE(onLayer(sm->contentLayer(), b));
        EXPECT_TRUE(b->visible());
        EXPECT_TRUE(onLayer(sm->popupLayer(), p));
        EXPECT_EQ(sm->currentScreenID(), u"P");
        const auto announced = std::find(journal.begin(), journal.end(), "announced:B");
        const auto popupCame = std::find(journal.begin(), journal.end(), "P:reset");
        EXPECT_TRUE(announced != journal.end() && announced < popupCame) << ::testing::PrintToString(journal);
        sm->clearPopup();
        EXPECT_EQ(sm->currentScreenID(), u"B");
        EXPECT_TRUE(b->visible());
        EXPECT_FALSE(onLayer(sm->popupLayer(), p));
    }
}

TEST_F(ScreenManagerTest, AHeldPopupFollowsALaterChangeGivesWayToALaterPopupAndClearPopupDropsIt) {
    screen(u"A");
    screen(u"B");
    screen(u"C");
    auto p = screen(u"P", ScreenType::POPUP, {});
    auto q = screen(u"Q", ScreenType::POPUP, {});
    for (const testsupport::HeldPopupRow& row : testsupport::kHeldPopupRows) {
        SCOPED_TRACE(row.name);
        show(u"A");
        sm->gotoScreen(u"B");
        advance(100);
        sm->gotoScreen(u"P");
        // Brings the time to 200 ms after the change to B began, still ahead of its announcement,
        // so P is held when the row's action comes.
        advance(100);
        switch (row.then) {
            case testsupport::HeldPopupRow::ChangeToC: sm->gotoScreen(u"C"); break;
            case testsupport::HeldPopupRow::PopupQ: sm->gotoScreen(u"Q"); break;
            case testsupport::HeldPopupRow::ClearPopup: sm->clearPopup(); break;
        }
        EXPECT_NE(sm->currentScreenID(), u"P");
        // Long enough for a second full change followed by a popup, whichever action the row
        // picks.
        advance(2000);
        auto shown = sm->getScreenByID(row.shown);
        EXPECT_TRUE(onLayer(sm->contentLayer(), shown));
        EXPECT_TRUE(shown->visible());
        // row.popup is null in rows that end without a popup, and both comparisons then expect
        // false. The null test must come first, since a String cannot be built from it.
        EXPECT_EQ(onLayer(sm->popupLayer(), p), row.popup && String(row.popup) == u"P");
        EXPECT_EQ(onLayer(sm->popupLayer(), q), row.popup && String(row.popup) == u"Q");
        EXPECT_EQ(sm->currentScreenID(), row.popup ? String(row.popup) : String(row.shown));
        // Also run for rows without a popup, where it must leave the current screen as it is.
        sm->clearPopup();
        EXPECT_EQ(sm->currentScreenID(), row.shown);
        EXPECT_EQ(sm->popupLayer()->numChildren(), 0);
    }
}

TEST_F(ScreenManagerTest, BackRestoresHistoryRecordingWhenTheVisitFails) {
    auto a = screen(u"A");
    screen(u"B");
    screen(u"C");
    show(u"A");
    show(u"B");
    // back() suspends recording for its visit, and this error leaves it half-way. If recording
    // stayed off, the later visit to C would be missing from the history.
    a->onReset = [] { throw platform::Error(u"cannot reset"); };
    EXPECT_THROW(sm->back(), platform::Error);
    a->onReset = nullptr;
    show(u"C");
    // B was already dropped when the visit failed, A is still there, and C is appended: A, C.
    EXPECT_EQ(history(), std::vector<String>({u"A", u"C"}));
}

TEST_F(ScreenManagerTest, AnOvertakenSnapshotLeavesTheMockupLayer) {
    screen(u"A");
    screen(u"B");
    auto n = screen(u"N", ScreenType::SCREEN, {});
    show(u"A");
    sm->gotoScreen(u"B");
    // At 250 ms A's snapshot is up and the motion has not begun. N brings no motion whose end
    // would remove the picture, so the later build has to take it down.
    advance(250);
    ASSERT_EQ(sm->mockupLayer()->numChildren(), 1);
    sm->gotoScreen(u"N");  // no transition
    advance(600);
    EXPECT_EQ(sm->currentScreenID(), u"N");
    EXPECT_TRUE(n->visible());
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 0);
}

TEST_F(ScreenManagerTest, MessagesGoOnTheirLayerAndAreAnnounced) {
    screen(u"A");
    auto m = screen(u"M", ScreenType::MESSAGE, {});
    show(u"A");
    changes.clear();
    // A message differs from a popup here: it raises a change event, yet like a popup it stays out
    // of the history.
    show(u"M");
    EXPECT_TRUE(onLayer(sm->messageLayer(), m));
    EXPECT_EQ(changes, std::vector<std::string>({"M"}));
    EXPECT_EQ(history(), std::vector<String>({u"A"}));
}

TEST_F(ScreenManagerTest, DisposeScreensDestroysEveryScreenAndKeepsTheMockupLayer) {
    auto a = screen(u"A");
    auto b = screen(u"B");
    show(u"A");
    sm->gotoScreen(u"B");
    // Disposal is tried in the middle of a change, with a snapshot up and timers pending; each
    // screen must still be destroyed exactly once.
    advance(250);
    ASSERT_EQ(sm->mockupLayer()->numChildren(), 1);
    sm->disposeScreens();
    EXPECT_EQ(a->destroys, 1);
    EXPECT_EQ(b->destroys, 1);
    EXPECT_EQ(sm->contentLayer()->numChildren(), 0);
    EXPECT_EQ(sm->mockupLayer()->numChildren(), 1);
    EXPECT_EQ(sm->currentScreenID(), u"");
    EXPECT_TRUE(history().empty());
    EXPECT_THROW(sm->getScreenByID(u"A"), platform::Error);
    advance(800);  // the change under way finds no screens and ends quietly
}

TEST_F(ScreenManagerTest, GlobalCurrentScreenIdAndTheSingleton) {
    EXPECT_TRUE(ScreenManager::isSupported());
    screen(u"A");
    EXPECT_EQ(ScreenManager::globalCurrentScreenID(), String());
    show(u"A");
    EXPECT_EQ(ScreenManager::globalCurrentScreenID(), u"A");
    EXPECT_EQ(&ScreenManager::Instance(), sm.get());
    // rfind() with position 0 can match just at the start, so this is a prefix test; the rest of
    // the ID is left open.
    EXPECT_EQ(sm->m_id.rfind(u"GComp_ScreenManager_", 0), 0u) << platform::toUtf8(sm->m_id);
    // sm still holds the object, but the static calls look for the shared instance and must answer
    // as if there were no manager.
    platform::ProcessState::dropShared<ScreenManager>();
    EXPECT_FALSE(ScreenManager::isSupported());
    EXPECT_EQ(ScreenManager::globalCurrentScreenID(), String());

    uninitiate();
    EXPECT_THROW(ScreenManager::Instance(), platform::Error);
    EXPECT_FALSE(ScreenManager::isSupported());
}

TEST_F(ScreenManagerTest, CenterPutsTheDesignStageInTheMiddle) {
    initGui(4.0 / 3.0, 800, 800);
    GuiModuleSettings::STAGE_TARGET_WIDTH = 400;
    GuiModuleSettings::STAGE_TARGET_HEIGHT = 600;
    GuiModuleSettings::AUTOSCALE_XY = false;
    auto manager = ScreenManager::InstancePtr();
    manager->setAutoscaleXY(false);
    manager->center();
    // The 400 by 600 design stage scaled by 4/3 measures about 533.3 by 800 on an 800 by 800
    // stage. That leaves 266.7 across, half of it on each side, so x is about 133.3; nothing is
    // left over vertically, so y is 0.
    EXPECT_NEAR(manager->x(), (800 - 400 * 4.0 / 3.0) * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(manager->y(), 0);
}

}  // namespace
}  // namespace boottest

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

// An ads manager that reports its clear-all after a delay and shows interstitials on request.
class SlowAdsManager : public IMonetization {
public:
    explicit SlowAdsManager(uint32_t clearDelayMs) : m_delay(clearDelayMs) {}
    String monetizationID() const override { return u"slow"; }
    String adNetworkID() const override { return u"test"; }
    void init() override {}
    void initBanner(const AdData& data) override { log.push_back("initBanner:" + platform::toUtf8(data.adID)); }
    void showBanner(const String& id) override { log.push_back("showBanner:" + platform::toUtf8(id)); }
    void initInterstitial(const AdData& data) override {
        log.push_back("initInterstitial:" + platform::toUtf8(data.adID));
        // The ID is copied because data is a reference that may be gone when the timer fires 100
        // ms later.
        String key = data.adID;
        TimerUtils::setTimeOut(
            [this, key] { dispatch<InterstitialEvent>(key, monetizationID(), InterstitialEvent::INTERSTITIAL_EVENT_READY); },
            100);
    }
    // Returns true at once and reports the close a second later, so a caller has to wait for the
    // event and not rely on the return value.
    bool showInterstitial(const String& id) override {
        log.push_back("showInterstitial:" + platform::toUtf8(id));
        TimerUtils::setTimeOut(
            [this, id] { dispatch<InterstitialEvent>(id, monetizationID(), InterstitialEvent::INTERSTITIAL_EVENT_CLOSE); },
            1000);
        return true;
    }
    void hideInterstitial(const String& id) override { log.push_back("hideInterstitial:" + platform::toUtf8(id)); }
    void hideBanner(const String&) override {}
    // Counts the request immediately but answers after the delay. The ID is read now and captured
    // by value, so the timer does not touch this object.
    void clearAll(std::function<void(const String&)> callback) override {
        ++clears;
        TimerUtils::setTimeOut([callback, id = monetizationID()] { callback(id); }, m_delay);
    }
    void destoryMonitization() override {}

    int clears = 0;
    std::vector<std::string> log;

private:
    uint32_t m_delay;
};

class ScreenManagerAdsTest : public ScreenManagerTest {};

TEST_F(ScreenManagerAdsTest, TheBuildWaitsForTheAdsManagersAndTheInterstitialsOfTheScreenLeft) {
    auto ads = std::make_shared<SlowAdsManager>(300);
    sm->submitAdManager(ads);
    auto a = screen(u"A", ScreenType::SCREEN, {});
    auto b = screen(u"B", ScreenType::SCREEN, {});
    a->setEnableMonetization(true);
    b->setEnableMonetization(true);
    sm->submitAd(u"A", u"leaveA", std::any(1), u"slow", ScreenAdsTypes::INTERSTITIAL);
    sm->submitAd(u"B", u"bannerB", std::any(2), u"slow", ScreenAdsTypes::BANNER);
    sm->gotoScreen(u"A");
    advance(200 + 300 + 300);  // delay, clear-all, clear-all again before the content layer
    EXPECT_TRUE(onLayer(sm->contentLayer(), a));
    changes.clear();
    ads->log.clear();

    const double t0 = now();
    sm->gotoScreen(u"B");
    // 510 ms covers the 200 ms delay and the 300 ms clear-all, plus 10 to spare. The interstitial
    // has been requested by then, but its ready event is still about 90 ms away.
    advance(t0 + 200 + 300 + 10 - now());
    // A's interstitial pass runs under the ads-wait rectangle, above every layer.
    EXPECT_EQ(ads->log, std::vector<std::string>({"initInterstitial:leaveA"}));
    const auto top = sm->mainWindow()->getChildAt(sm->mainWindow()->numChildren() - 1);
    EXPECT_NE(top, sm->loadingLayer());
    EXPECT_FALSE(onLayer(sm->contentLayer(), b));
    // Passes the ready event at about 600 ms, which makes the manager show the interstitial.
    advance(150);
    EXPECT_EQ(ads->log.back(), "showInterstitial:leaveA");
    advance(1000);  // closed: the pass ends, the rectangle goes and B is built
    EXPECT_EQ(sm->mainWindow()->getChildAt(sm->mainWindow()->numChildren() - 1), sm->loadingLayer());
    // B is still held back by a second clear-all of 300 ms before it reaches the content layer.
    advance(400);
    EXPECT_TRUE(onLayer(sm->contentLayer(), b));
    EXPECT_EQ(changes, std::vector<std::string>({"B"}));
    EXPECT_NE(std::find(ads->log.begin(), ads->log.end(), "showBanner:bannerB"), ads->log.end());
    // Two clear-alls for each of the two changes make four; more are accepted.
    EXPECT_GE(ads->clears, 4);
}

TEST_F(ScreenManagerTest, TheLoadingAnimationPlaysWhileTheOverlayShows) {
    auto pictures = std::make_shared<GuiAnimationSheet::Frames>();
    for (uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu})
        pictures->push_back(std::make_shared<platform::BitmapData>(20, 20, true, c));
    auto sheet = GuiAnimationSheet::fromBitmapSequence(pictures, 30, nullptr, nullptr, 1.0);
    // Setting the animation does not show it, unlike submitLoading(); it joins the layer and plays
    // from showLoading() until clearLoading(), which also stops it.
    sm->setLoadingAnim(sheet);
    EXPECT_FALSE(onLayer(sm->loadingLayer(), sheet));
    sm->showLoading();
    EXPECT_TRUE(onLayer(sm->loadingLayer(), sheet));
    EXPECT_TRUE(sheet->isPlaying());
    frames(5);
    sm->clearLoading();
    EXPECT_FALSE(sheet->isPlaying());
    EXPECT_FALSE(onLayer(sm->loadingLayer(), sheet));
}

TEST_F(ScreenManagerTest, WithoutThisManagerTheGpuLayersAnswers) {
    platform::ProcessState::dropShared<ScreenManager>();
    StrScreenManager& gpu = StrScreenManager::Instance();
    // The GPU manager exists by now but has visited no screen, and it answers with an empty
    // optional. In the singleton test above, where that manager is not created, the answer is an
    // empty string.
    EXPECT_EQ(ScreenManager::globalCurrentScreenID(), std::nullopt);  // none, not ""
    for (const char16_t* id : {u"G1", u"G2"}) {
        gpu.submitScreen(platform::make<StrBasicScreen>(id));
        gpu.gotoScreen(id);
    }
    rt().advance(300);
    EXPECT_EQ(ScreenManager::globalCurrentScreenID(), String(u"G2"));
    AppChief::instance().config(AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER));
    // The back key must reach the GPU manager: its history of G1, G2 loses the last entry and G1
    // remains.
    EXPECT_FALSE(input().back());
    EXPECT_EQ(gpu.history(), std::vector<String>({u"G1"}));
}

}  // namespace
}  // namespace boottest
