// The scroller on the headless stage with virtual time: layout, the window of attached items,
// drags with the rubber band, glides after a release (times, targets and eased positions at
// chosen frames), the wheel, bound bars in step with the list, removal, sorting, jumps to an
// item, the roll sound, sizes and destroy.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/animationUtils/ease/Strong.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBar.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarEvent.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScrollerAlignmentMethods.hpp"
#include "platform/core/Error.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "platform/events/Event.hpp"
#include "tests/controls/ControlsFixture.hpp"

namespace {

using namespace pimora;
using namespace controlstest;
using platform::String;

class ScrollerTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        GuiModuleSettings::AUTOSCALE_XY = false;
        GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
    }
    // A 400 x 300 viewport at the stage's origin with n items of the given height.
    std::shared_ptr<GuiScroller> makeScroller(int n, double itemHeight, double gap = 0, bool build = true) {
        auto s = platform::make<GuiScroller>(400, 300, u"list");
        s->setYSpacing(gap);
        for (int i = 0; i < n; ++i) s->submitItem(box(100, itemHeight, 0x3366CC + 0x1000 * (i % 8)));
        stage().addChild(s);
        if (build) s->build();
        return s;
    }
    // A vertical bar without nudges: a 10 x 60 thumb on a 10 x 300 track.
    static std::shared_ptr<GuiScrollBarLogic> makeBar(double thumbWidth = 10) {
        return platform::make<GuiScrollBarLogic>(
            300, 10, [thumbWidth](double) -> platform::DisplayObjectPtr { return box(thumbWidth, 60, 0x444444); },
            [](double) -> platform::DisplayObjectPtr { return box(10, 300, 0xDDDDDD); }, nullptr, nullptr, false);
    }
    static std::vector<int> attached(const GuiScroller& s) {
        std::vector<int> out;
        for (size_t i = 0; i < s.items().size(); ++i)
            if (s.items()[i]->parent() == s.list().get()) out.push_back(static_cast<int>(i));
        return out;
    }
    static double y(const GuiScroller& s) { return s.list()->y(); }
    // The list's y written by the glide: recorded after every frame's tween step.
    struct FrameLog {
        std::vector<std::pair<double, double>> samples;  // (getTimer, y)
        std::shared_ptr<platform::EventDispatcher> frames = std::make_shared<platform::EventDispatcher>();
    };
    std::shared_ptr<FrameLog> recordFrames(const std::shared_ptr<GuiScroller>& s) {
        auto log = std::make_shared<FrameLog>();
        std::weak_ptr<GuiScroller> weak = s;
        // Weakly: the log owns the dispatcher that holds this listener.
        std::weak_ptr<FrameLog> weakLog = log;
        log->frames->addEventListener(platform::EventType::ENTER_FRAME, [weakLog, weak](platform::Event&) {
            auto sc = weak.lock();
            auto frameLog = weakLog.lock();
            if (sc && frameLog) frameLog->samples.emplace_back(platform::getTimer(), sc->list()->y());
        });
        return log;
    }
    // A press at (50, startY), then moves of the pointer by dy at the given times after the
    // press, then the release at releaseAfter ms.
    void flick(const std::vector<std::pair<double, double>>& moves, double releaseAfter, double startY = 150) {
        const double start = now();
        double py = startY;
        input().pointerMove(50, py);
        input().pointerDown(50, py);
        for (const auto& [at, dy] : moves) {
            rt().advance(start + at - now());
            py += dy;
            input().pointerMove(50, py);
        }
        rt().advance(start + releaseAfter - now());
        input().pointerUp(50, py);
    }
    bool gliding(const GuiScroller& s) const { return !TweenFactory::noTweensLeftOfObj(s.list().get()); }
};

TEST_F(ScrollerTest, BuildStacksItemsUnderAGapAndAttachesOnlyTheFirstWindow) {
    auto s = makeScroller(20, 50, 10);
    ASSERT_EQ(s->numItems(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(s->items()[i]->y(), 10 + 60 * i) << i;
    EXPECT_DOUBLE_EQ(s->fullHeight(), 1200);
    EXPECT_DOUBLE_EQ(s->list()->height(), 1200);  // the invisible rectangle under the items
    // The first pass attaches items up to the first one whose top lies below the viewport; the
    // return to the top then lets that one go again.
    EXPECT_EQ(attached(*s), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s->firstAttached(), 0);
    EXPECT_EQ(s->lastAttached(), 4);
    EXPECT_DOUBLE_EQ(s->height(), 300);
    EXPECT_DOUBLE_EQ(s->width(), 400);
    EXPECT_EQ(s->list()->mask(), s->getChildAt(1));

    const struct {
        int32_t method;
        double x;
    } alignments[] = {{0, 300}, {1, 0}, {2, 150}, {4, 0}, {3, 0}, {6, 0}};
    for (const auto& a : alignments) {
        s->setAlignmentMethod(a.method);
        s->build();
        EXPECT_DOUBLE_EQ(s->items()[7]->x(), a.x) << a.method;
    }
    // Items only show after a build.
    s->submitItem(box(100, 50));
    EXPECT_EQ(s->numItems(), 21);
    EXPECT_DOUBLE_EQ(s->fullHeight(), 1200);
}

TEST_F(ScrollerTest, DraggingFollowsThePointerWithARubberBandAtBothEnds) {
    auto s = makeScroller(2, 650);  // rest range [-1000, 0]
    input().pointerMove(50, 150);
    input().pointerDown(50, 150);
    EXPECT_TRUE(s->dragging());
    input().pointerMove(50, 100);
    EXPECT_DOUBLE_EQ(y(*s), -50);
    input().pointerMove(50, 250);  // 100 beyond the top: half of it
    EXPECT_DOUBLE_EQ(y(*s), 50);
    input().pointerMove(50, 10);
    input().pointerMove(55, 12);
    EXPECT_DOUBLE_EQ(y(*s), -138);
    input().pointerUp(55, 12);
    EXPECT_FALSE(s->dragging());
    rt().advance(1000);

    // Beyond the bottom, continuous where the band begins.
    s->list()->setY(-990);
    input().pointerMove(50, 280);
    input().pointerDown(50, 280);
    input().pointerMove(50, 270);
    EXPECT_DOUBLE_EQ(y(*s), -1000);
    input().pointerMove(50, 250);
    EXPECT_DOUBLE_EQ(y(*s), -1010);
    // Leaving the viewport ends the drag as a release does.
    input().pointerMove(50, -5);
    EXPECT_FALSE(s->dragging());
    EXPECT_TRUE(gliding(*s));
    input().pointerMove(50, 200);
    rt().advance(1000);
    EXPECT_DOUBLE_EQ(y(*s), -1000);
    // Without drag scrolling a press does nothing.
    s->setEnableDragScroll(false);
    EXPECT_FALSE(s->enableDragScroll());
    input().pointerDown(50, 200);
    EXPECT_FALSE(s->dragging());
}

TEST_F(ScrollerTest, AFlickGlidesForTheTimeItsSpeedGivesWithStrongEaseOut) {
    auto s = makeScroller(2, 650);  // rest range [-1000, 0]
    s->list()->setY(-250);
    // The older sample is 100 ms before the release and 90 px above: 900 px/s down from -100.
    flick({{60, 60}, {110, 90}}, 160);
    const double released = platform::getTimer();
    EXPECT_DOUBLE_EQ(y(*s), -100);
    auto log = recordFrames(s);
    rt().advance(366);
    EXPECT_TRUE(gliding(*s));
    rt().advance(100);
    EXPECT_FALSE(gliding(*s));
    EXPECT_DOUBLE_EQ(y(*s), 0);  // toward 80, clamped to the top
    ASSERT_GE(log->samples.size(), 10u);
    for (const auto& [at, value] : log->samples) {
        const double elapsed = (at - released) / 1000;
        if (elapsed >= 0.4) break;
        EXPECT_NEAR(value, Strong::easeOut(elapsed, -100, 100, 0.4), 1e-9) << elapsed;
    }

    // 907 px/s up from -200: 0.4 s toward -381.4, cut to -381.
    s->list()->setY(-49.3);
    flick({{60, -60}, {110, -90.7}}, 160, 280);
    EXPECT_NEAR(y(*s), -200, 1e-9);
    rt().advance(500);
    EXPECT_DOUBLE_EQ(y(*s), -381);
}

TEST_F(ScrollerTest, GlideTimesFollowTheReleaseSpeed) {
    // The last move comes 50 ms after the older sample: px pixels in it make 20 x px px/s. The
    // target is the release place plus T x v x 0.5, clamped to the rest range and cut.
    const struct {
        double px;
        double seconds;
        double target;
    } cases[] = {{0, 0.28, -900},  {5, 0.3, -880}, {30, 0.36, -762},
                 {45, 0.4, -675}, {205, 0.8, 0},  {250, 0.8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.px);
        auto s = makeScroller(2, 650);
        s->list()->setY(-900);
        flick({{60, 0}, {111, 0}, {161, c.px}}, 161, 20);
        rt().advance(c.seconds * 1000 - 40);
        EXPECT_TRUE(gliding(*s));
        rt().advance(80);
        EXPECT_FALSE(gliding(*s));
        EXPECT_DOUBLE_EQ(y(*s), c.target);
        s->destroy();
        stage().removeChild(s);
    }
}

TEST_F(ScrollerTest, AReleaseWithoutMovementGlidesToItsOwnPlaceCutToAWholeNumber) {
    auto s = makeScroller(2, 650);
    s->list()->setY(-123.7);
    input().pointerDown(50, 150);
    input().pointerUp(50, 150);
    rt().advance(250);
    EXPECT_TRUE(gliding(*s));
    rt().advance(80);
    EXPECT_FALSE(gliding(*s));
    EXPECT_DOUBLE_EQ(y(*s), -123);
    // A press during a glide leaves the list at the glide's target.
    s->list()->setY(-300);
    flick({{60, 0}, {110, 45}}, 160);
    EXPECT_TRUE(gliding(*s));
    rt().advance(60);
    input().pointerDown(50, 150);
    EXPECT_FALSE(gliding(*s));
    // 450 px/s from -255: 0.34 s toward -255 + 0.34 x 450 x 0.5 = -178.5, cut to -178.
    EXPECT_DOUBLE_EQ(y(*s), -178);
    input().pointerUp(50, 150);
}

TEST_F(ScrollerTest, AShortListRestsAtTheTopAndItsBarStaysDisabled) {
    auto s = makeScroller(2, 100);  // 200 in a 300 viewport
    auto bar = makeBar();
    s->bindScrollbar(bar);
    s->build();
    EXPECT_FALSE(bar->enable());
    input().wheel(50, 150, -5);
    EXPECT_DOUBLE_EQ(y(*s), 0);
    bar->dispatchEvent(std::make_shared<GuiScrollBarEvent>(GuiScrollBarEvent::SCROLL_POSITION_CHANGE, 50));
    EXPECT_DOUBLE_EQ(y(*s), 0);
    EXPECT_EQ(s->relativePosition(), 0u);
    input().pointerMove(50, 150);
    input().pointerDown(50, 150);
    input().pointerMove(50, 250);
    EXPECT_DOUBLE_EQ(y(*s), 50);
    input().pointerMove(50, 50);
    EXPECT_DOUBLE_EQ(y(*s), -50);
    input().pointerUp(50, 50);
    rt().advance(500);
    EXPECT_DOUBLE_EQ(y(*s), 0);
    // A jump to an item keeps it at the top rather than pushing it down.
    s->scrollToItem(s->items()[1]);
    EXPECT_DOUBLE_EQ(y(*s), 0);
}

TEST_F(ScrollerTest, OnlyItemsNearTheViewStayAttachedWhileDraggingAndGliding) {
    auto s = makeScroller(100, 40);
    auto check = [&](const char* when) {
        const auto on = attached(*s);
        EXPECT_LE(on.size(), 11u) << when;
        for (size_t i = 0; i < s->items().size(); ++i) {
            const double top = s->items()[i]->y() + y(*s);
            const bool visible = top < 300 && top + 40 > 0;
            if (visible) {
                EXPECT_EQ(s->items()[i]->parent(), s->list().get()) << when << " item " << i;
            }
        }
        EXPECT_EQ(static_cast<int>(on.size()), s->list()->numChildren()) << when;
    };
    input().pointerMove(50, 290);
    input().pointerDown(50, 290);
    for (int step = 1; step <= 27; ++step) {
        rt().advance(20);
        input().pointerMove(50, 290 - 10 * step);
        check("drag up");
    }
    input().pointerUp(50, 20);
    for (int frame = 0; frame < 40; ++frame) {
        rt().stepFrame();
        check("glide");
    }
    EXPECT_GT(s->firstAttached(), 5);
    // And back down towards the top, attaching items above again.
    input().pointerMove(50, 10);
    input().pointerDown(50, 10);
    for (int step = 1; step <= 28; ++step) {
        rt().advance(20);
        input().pointerMove(50, 10 + 10 * step);
        check("drag down");
    }
    input().pointerUp(50, 290);
    rt().advance(1500);
    check("rest");
}

TEST_F(ScrollerTest, JumpsCatchUpOneItemAndOnePixelAtATime) {
    auto s = makeScroller(100, 40);  // rest range [-3700, 0]
    auto bar = makeBar();
    s->bindScrollbar(bar);
    s->build();
    bar->setCurrentPosition(50);
    // The window caught up with the jump, and each catch-up step moved the list one pixel on.
    const double target = -1850;
    EXPECT_LT(y(*s), target);
    EXPECT_GE(y(*s), target - 100);
    EXPECT_GE(s->relativePosition(), 50u);
    EXPECT_LE(s->relativePosition(), 52u);
    for (int i : attached(*s)) EXPECT_GE(s->items()[i]->y() + y(*s), -40 * 12.0) << i;
    const double top = s->items()[s->firstAttached()]->y() + y(*s);
    const double bottom = s->items()[s->lastAttached()]->y() + 40 + y(*s);
    EXPECT_LE(top, 0);
    EXPECT_GE(bottom, 300);
}

TEST_F(ScrollerTest, APressOrANotchBetweenOrBesideTheItemsMovesTheListToo) {
    auto s = makeScroller(20, 50, 10);  // items 100 wide, 10 apart: rest range [-900, 0]
    const struct {
        const char* where;
        double x, y;
    } places[] = {{"on an item", 50, 100}, {"between two items", 50, 65}, {"beside the items", 300, 100}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        s->resetPosition();
        input().pointerMove(place.x, place.y);
        input().pointerDown(place.x, place.y);
        EXPECT_TRUE(s->dragging());
        input().pointerMove(place.x, place.y - 40);
        EXPECT_NEAR(y(*s), -40, 1);  // one catch-up pixel as an item comes in
        input().pointerUp(place.x, place.y - 40);
        rt().advance(1000);
        s->resetPosition();
        input().wheel(place.x, place.y, -1);  // 3 lines down
        EXPECT_EQ(s->relativePosition(), 3u);
    }
}

TEST_F(ScrollerTest, TheWheelAndABoundBarMoveTheListAndStayInStep) {
    auto s = makeScroller(2, 400);  // rest range [-500, 0]
    auto bar = makeBar();
    s->bindScrollbar(bar);
    EXPECT_DOUBLE_EQ(bar->x(), 410);
    EXPECT_DOUBLE_EQ(s->width(), 410);
    EXPECT_FALSE(bar->enable());  // disabled at binding
    s->build();
    EXPECT_TRUE(bar->enable());
    EXPECT_DOUBLE_EQ(bar->thumb()->scaleY(), 0.375);  // 300 / 800
    const double range = bar->dragRange().height;
    EXPECT_DOUBLE_EQ(range, 300 - 60 * 0.375);
    auto thumbFor = [&](uint32_t p) { return std::trunc(p * range / 100); };

    input().wheel(50, 150, -10);  // 30 lines down
    EXPECT_EQ(s->relativePosition(), 30u);
    EXPECT_DOUBLE_EQ(y(*s), -150);
    EXPECT_DOUBLE_EQ(bar->thumb()->y(), thumbFor(30));
    input().wheel(50, 150, 50);
    EXPECT_DOUBLE_EQ(y(*s), 0);
    input().wheel(50, 150, -50);
    EXPECT_DOUBLE_EQ(y(*s), -500);

    // The bar moves the list; a glide in progress stops where it is.
    bar->setCurrentPosition(20);
    EXPECT_DOUBLE_EQ(y(*s), -100);
    s->list()->setY(-400);
    flick({{60, 0}, {110, 30}}, 160);
    rt().advance(100);
    ASSERT_TRUE(gliding(*s));
    bar->setCurrentPosition(70);
    EXPECT_FALSE(gliding(*s));
    EXPECT_DOUBLE_EQ(y(*s), -350);

    // Pulled 50 px below its top the list reads 10, and the thumb shows it.
    s->resetPosition();
    EXPECT_FALSE(bar->enable());
    bar->setEnable(true);
    input().pointerMove(50, 100);
    input().pointerDown(50, 100);
    input().pointerMove(50, 200);
    EXPECT_DOUBLE_EQ(y(*s), 50);
    EXPECT_EQ(s->relativePosition(), 10u);
    EXPECT_DOUBLE_EQ(bar->thumb()->y(), thumbFor(10));
    // During the glide back every frame keeps the thumb with the list.
    input().pointerUp(50, 200);
    for (int frame = 0; frame < 12; ++frame) {
        rt().stepFrame();
        EXPECT_DOUBLE_EQ(bar->thumb()->y(), thumbFor(s->relativePosition())) << frame;
    }
    EXPECT_DOUBLE_EQ(y(*s), 0);
}

TEST_F(ScrollerTest, BarsAreBoundOnceAndPlacedBesideTheViewport) {
    auto s = makeScroller(10, 50);
    auto bar = makeBar(15.6);
    s->bindScrollbar(bar);
    EXPECT_DOUBLE_EQ(bar->x(), 415);
    EXPECT_DOUBLE_EQ(s->width(), 415);  // the fractional bar width is cut
    s->bindScrollbar(makeBar());
    EXPECT_EQ(s->scrollBar(), bar);
    EXPECT_TRUE(tracedHas(u"you can bind only one scrollbar!"));
    s->bindScrollbar(nullptr);
    EXPECT_EQ(s->scrollBar(), bar);

    auto automatic = makeScroller(10, 50);
    automatic->autoCreateScrollbar();
    auto made = std::dynamic_pointer_cast<GuiScrollBar>(automatic->scrollBar());
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->x(), 400);
    EXPECT_DOUBLE_EQ(made->thickness(), 15);
    EXPECT_FALSE(made->isHorizontal());
    EXPECT_DOUBLE_EQ(made->sc_width(), 300);
    EXPECT_FALSE(made->enable());
    automatic->autoCreateScrollbar(30);
    EXPECT_EQ(automatic->scrollBar(), made);
    automatic->build();
    EXPECT_TRUE(made->enable());
    // A bar bound by the setter is neither added nor placed.
    auto plain = makeScroller(10, 50);
    auto loose = makeBar();
    plain->setScrollBar(loose);
    EXPECT_EQ(loose->parent(), nullptr);
    input().wheel(50, 150, -3);
    EXPECT_GT(loose->thumb()->y(), 0);
    // The scroller's destroy destroys its bound bar: a later use of the bar is refused.
    automatic->destroy();
    EXPECT_THROW(made->setCurrentPosition(10), platform::TypeError);
}

TEST_F(ScrollerTest, RemovingAnItemKeepsTheRelativePosition) {
    auto s = makeScroller(0, 0, 0, false);
    for (int i = 0; i < 3; ++i) {
        auto item = platform::make<GuiElement>(u"item" + platform::fromUtf8(std::to_string(i)));
        item->addChild(box(100, 300));
        s->submitItem(item);
    }
    auto bar = makeBar();
    s->bindScrollbar(bar);
    s->build();  // rest range [-600, 0]
    bar->setCurrentPosition(25);
    ASSERT_DOUBLE_EQ(y(*s), -150);
    s->removeItem(0);
    s->removeItem(4);
    EXPECT_EQ(s->numItems(), 3);
    EXPECT_DOUBLE_EQ(y(*s), -150);
    s->removeItem(3);
    EXPECT_EQ(s->numItems(), 2);
    EXPECT_EQ(s->relativePosition(), 25u);
    EXPECT_DOUBLE_EQ(y(*s), -75);  // a quarter of the new range, not the old offset
    EXPECT_EQ(bar->currentPosition(), 25u);
    EXPECT_EQ(GuiComponents::getComponentByID(u"item2"), nullptr);  // destroyed
    // By ID: the first match, destroyed unless asked otherwise.
    EXPECT_TRUE(s->removeItemByID(u"item0"));
    EXPECT_FALSE(s->removeItemByID(u"item0"));
    EXPECT_EQ(s->numItems(), 1);
    EXPECT_EQ(GuiComponents::getComponentByID(u"item0"), nullptr);
    auto kept = s->items()[0];
    EXPECT_TRUE(s->removeItemByID(u"item1", false));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::DisplayObject>(GuiComponents::getComponentByID(u"item1")), kept);
    EXPECT_EQ(s->numItems(), 0);
}

TEST_F(ScrollerTest, ClearingSortingAndJumpingToItems) {
    auto s = makeScroller(2, 200);  // both attached, rest range [-100, 0]
    const auto first = s->items()[0];
    const auto second = s->items()[1];
    s->scrollToItem(second);
    EXPECT_DOUBLE_EQ(y(*s), -100);  // as far as the list reaches
    s->scrollToItem(first);
    EXPECT_DOUBLE_EQ(y(*s), 0);
    s->sort([&](const platform::DisplayObjectPtr& a, const platform::DisplayObjectPtr&) { return a == second ? -1 : 1; });
    EXPECT_EQ(s->items()[0], second);
    EXPECT_DOUBLE_EQ(second->y(), 0);
    EXPECT_DOUBLE_EQ(first->y(), 200);
    EXPECT_DOUBLE_EQ(y(*s), 0);
    s->pushItemToTop(second);
    EXPECT_EQ(s->list()->getChildAt(s->list()->numChildren() - 1), second);
    // A jump completes a glide first.
    s->list()->setY(-80);
    flick({{60, 0}, {110, 45}}, 160);
    ASSERT_TRUE(gliding(*s));
    s->scrollToItem(box(1, 1));
    EXPECT_FALSE(gliding(*s));

    // clearList keeps the list's place; build without items changes nothing else.
    auto bar = makeBar();
    s->bindScrollbar(bar);
    s->build();
    s->list()->setY(-60);
    s->clearList();
    EXPECT_EQ(s->numItems(), 0);
    EXPECT_EQ(s->list()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(y(*s), -60);
    s->build();
    EXPECT_DOUBLE_EQ(y(*s), -60);
    EXPECT_DOUBLE_EQ(s->fullHeight(), 400);
    EXPECT_TRUE(bar->enable());

    // With destroy, items that can be destroyed are.
    auto element = platform::make<GuiElement>(u"gone");
    s->submitItem(element);
    s->submitItem(box(10, 10));
    s->build();
    s->clearList(true);
    EXPECT_EQ(GuiComponents::getComponentByID(u"gone"), nullptr);
}

TEST_F(ScrollerTest, ItemsComingInAtTheTopPlayTheRollSound) {
    serveSound("http://sounds.test/roll.wav", 30);
    auto s = makeScroller(100, 40);
    EXPECT_THROW(s->rollSound(u"http://sounds.test/roll.wav"), std::exception);
    SorbeluneSoundsEngine::init(1);
    s->rollSound(u"http://sounds.test/roll.wav", 0.5);
    EXPECT_DOUBLE_EQ(s->rollVolume(), 0.5);
    rt().advance(10);
    const uint64_t before = mixer().started();
    input().pointerMove(50, 200);
    input().pointerDown(50, 200);
    input().pointerMove(50, 195);
    EXPECT_EQ(mixer().started(), before);  // nothing left or entered at the top
    input().pointerMove(50, 150);         // the first item leaves at the top
    EXPECT_EQ(mixer().started(), before + 1);
    input().pointerUp(50, 150);
    s->rollSound(u"");
    input().pointerDown(50, 150);
    input().pointerMove(50, 90);
    EXPECT_EQ(mixer().started(), before + 1);
    input().pointerUp(50, 90);
}

TEST_F(ScrollerTest, ViewportSizesComeFromTheStageOrTheScalingFactor) {
    initGui(2.0);
    GuiModuleSettings::AUTOSCALE_XY = false;
    GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = true;
    auto scaled = platform::make<GuiScroller>(100, 50);
    EXPECT_EQ(scaled->viewport(), platform::Rectangle(0, 0, 200, 100));
    auto full = platform::make<GuiScroller>();
    EXPECT_EQ(full->viewport(), platform::Rectangle(0, 0, 450, 800));
    GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
    auto plain = platform::make<GuiScroller>(100.5, NAN);
    EXPECT_EQ(plain->viewport(), platform::Rectangle(0, 0, 100.5, 800));
    EXPECT_TRUE(platform::startsWith(full->id(), u"GComp_GuiScroller_"));
}

TEST_F(ScrollerTest, DestroyEndsEverythingAndALateReleaseDoesNothing) {
    auto s = makeScroller(20, 50);
    auto bar = makeBar();
    s->bindScrollbar(bar);
    input().pointerMove(50, 150);
    input().pointerDown(50, 150);
    s->destroy();
    EXPECT_EQ(s->numItems(), 0);
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(bar->thumb(), nullptr);
    EXPECT_NO_THROW(input().pointerMove(50, 100));
    EXPECT_NO_THROW(input().pointerUp(50, 100));
    rt().advance(500);
    EXPECT_EQ(s->list(), nullptr);
}

}  // namespace
