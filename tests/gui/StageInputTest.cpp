// The stage pointer fan-out and the click-versus-drag tests.
#include <gtest/gtest.h>

#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using SEM = StageEventsManager;

class StageEventsTest : public testsupport::GuiFixture {};

// Bindings are made from the raw pointer, but the object is held by shared_ptr: a test below drops
// the last owner and expects the binding to leave the set.
struct Counter : std::enable_shared_from_this<Counter> {
    int calls = 0;
    void on(platform::Event&) { ++calls; }
};

TEST_F(StageEventsTest, AFunctionIsHeldOnceAndTheStageListenerFollowsTheSet) {
    auto counter = std::make_shared<Counter>();
    SEM::registerStageMove(platform::bind(counter.get(), &Counter::on));
    // A second binding of the same object and method counts as the same function, although it is a
    // separate Listener. The single call counted below confirms it.
    SEM::registerStageMove(platform::bind(counter.get(), &Counter::on));
    EXPECT_EQ(SEM::registeredCount(SEM::Move), 1u);
    EXPECT_TRUE(SEM::attached(SEM::Move));
    input().pointerMove(10, 10);
    EXPECT_EQ(counter->calls, 1);
    // A freshly built binding is enough to unregister, so callers need not keep the one they
    // registered. With the set empty, the stage listener goes too.
    SEM::unregisterStageMove(platform::bind(counter.get(), &Counter::on));
    EXPECT_FALSE(SEM::attached(SEM::Move));
    EXPECT_FALSE(stage().hasEventListener(platform::MouseEvent::MOUSE_MOVE));
    input().pointerMove(20, 20);
    EXPECT_EQ(counter->calls, 1);
    // Unregistering what was never registered changes nothing.
    SEM::unregisterStageUp(platform::bind(counter.get(), &Counter::on));
    EXPECT_FALSE(SEM::attached(SEM::Up));
}

TEST_F(StageEventsTest, EachSetFollowsItsOwnStageEvent) {
    std::vector<std::string> heard;
    // Each call builds a listener that appends its own name to the shared list, so the final
    // comparison checks the order of delivery as well as the events.
    auto rec = [&](const char* name) { return platform::Listener([&heard, name](platform::Event&) { heard.push_back(name); }); };
    SEM::registerStageDown(rec("down"));
    SEM::registerStageUp(rec("up"));
    SEM::registerStageClick(rec("click"));
    SEM::registerStageRightClick(rec("right"));
    SEM::registerStageOut(rec("out"));
    SEM::registerStageDoubleClick(rec("double"));
    // Double clicks need this flag on the stage, and it has to be up once a double-click function
    // is registered.
    EXPECT_TRUE(stage().doubleClickEnabled());
    input().tap(5, 5);
    input().tap(5, 5);
    input().pointerDown(5, 5, platform::PointerButton::Right);
    input().pointerUp(5, 5, platform::PointerButton::Right);
    input().pointerLeave();
    // The second tap reports "double" in place of a second "click". The right button gives only
    // "right", with no "down" or "up", and the pointer leaving the stage gives "out".
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click", "down", "up", "double", "right", "out"}));
}

TEST_F(StageEventsTest, AChangeOfStageCarriesTheListenersOver) {
    auto counter = std::make_shared<Counter>();
    SEM::registerStageDown(platform::bind(counter.get(), &Counter::on));
    SEM::registerStageMove(platform::bind(counter.get(), &Counter::on));
    auto other = platform::make<platform::Stage>(200, 200);
    platform::StageInput otherInput(other);
    // Both functions are registered on the first stage before the swap. Input to the old stage
    // must then count nothing.
    GuiModuleSettings::setSTAGE_REF(other);
    input().pointerMove(1, 1);
    input().pointerDown(1, 1);
    EXPECT_EQ(counter->calls, 0);
    otherInput.pointerMove(2, 2);
    otherInput.pointerDown(2, 2);
    // One move and one press on the new stage make two calls, so both sets were carried over, not
    // just one.
    EXPECT_EQ(counter->calls, 2);
    EXPECT_FALSE(stage().hasEventListener(platform::MouseEvent::MOUSE_DOWN));
}

TEST_F(StageEventsTest, FunctionsRegisteredBeforeThereIsAStageWaitForIt) {
    GuiModuleSettings::setSTAGE_REF(nullptr);
    auto counter = std::make_shared<Counter>();
    SEM::registerStageDown(platform::bind(counter.get(), &Counter::on));
    // The function is kept, but there is no stage to listen on. Setting the stage attaches it
    // without a second registration.
    EXPECT_FALSE(SEM::attached(SEM::Down));
    GuiModuleSettings::setSTAGE_REF(stagePtr());
    EXPECT_TRUE(SEM::attached(SEM::Down));
    input().pointerDown(3, 3);
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(StageEventsTest, FunctionsMayUnregisterDuringADelivery) {
    int a = 0, b = 0;
    // Declared ahead of the other listener because that one's body unregisters it. They are
    // registered in the opposite order, so the removal happens while the second is still waiting
    // for its turn.
    platform::Listener second([&](platform::Event&) { ++b; });
    platform::Listener first([&](platform::Event&) {
        ++a;
        SEM::unregisterStageUp(second);
    });
    SEM::registerStageUp(first);
    SEM::registerStageUp(second);
    input().pointerUp(1, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // removed before its turn
    input().pointerUp(1, 1);
    // The first function is still registered after changing the set in mid-delivery, and
    // unregistering the absent second one again does no harm.
    EXPECT_EQ(a, 2);
}

TEST_F(StageEventsTest, AFunctionWhoseObjectIsGoneLeavesTheSet) {
    auto counter = std::make_shared<Counter>();
    SEM::registerStageMove(platform::bind(counter.get(), &Counter::on));
    counter.reset();
    // The checks come after a move, so what is pinned is that the set is tidy once an event has
    // been delivered, not at the moment the object goes.
    input().pointerMove(4, 4);
    EXPECT_EQ(SEM::registeredCount(SEM::Move), 0u);
    EXPECT_FALSE(SEM::attached(SEM::Move));
}

class DraggingTest : public testsupport::GuiFixture {
protected:
    // The press lands where the pointer already is, so the last move alone makes the distance. The
    // button is left down, and the loops release it before their next case.
    void pressThenPoint(double px, double py, double x, double y) {
        input().pointerMove(px, py);
        input().pointerDown(px, py);
        input().pointerMove(x, y);
    }
};

TEST_F(DraggingTest, ClickVersusDragAtTheSquaredLimit) {
    DraggingParsers::init();
    // The limit is held squared, 23 * 23 = 529, so that squared distances can be compared without
    // a square root.
    EXPECT_EQ(DraggingParsers::MOUSE_DELTA_MAX_FOR_CLICK, 529u);
    EXPECT_EQ(GuiModuleSettings::MOUSE_DELTA_MAX_FOR_CLICK, 23u);
    struct Case {
        double x, y;
        bool dragged;
    };
    // Only a distance above the limit is a drag: 23 squared is 529 and still a click, 23.5 squared
    // is 552.25 and a drag. On the diagonal, 16 and 16 give 512, while 17 and 17 give 578.
    // Leftwards, 24 squared is 576.
    for (const Case& c : {Case{123, 100, false}, Case{123.5, 100, true}, Case{116, 116, false}, Case{117, 117, true},
                          Case{100, 100, false}, Case{77, 100, false}, Case{76, 100, true}}) {
        pressThenPoint(100, 100, c.x, c.y);
        EXPECT_EQ(DraggingParsers::IsDragged(), c.dragged) << c.x << "," << c.y;
        input().pointerUp(c.x, c.y);
    }
}

TEST_F(DraggingTest, SideDragsAtTheirStrictLimits) {
    GuiModuleSettings::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = 128;
    GuiModuleSettings::MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = 50;
    DraggingParsers::init();
    struct Case {
        double x, y;
        bool side;
    };
    // Both limits are strict: x must exceed 128 and y must stay below 50. The case of 128.9 fails
    // because the x distance counts in whole pixels here, unlike the click test above, where half
    // a pixel decides.
    for (const Case& c : {Case{129, 49, true}, Case{128, 0, false}, Case{200, 50, false}, Case{128.9, 0, false},
                          Case{300, 49.9, true}}) {
        pressThenPoint(0, 0, c.x, c.y);
        EXPECT_EQ(DraggingParsers::IsSideDragged(), c.side) << c.x << "," << c.y;
        input().pointerUp(c.x, c.y);
    }
    // Leftwards counts the same.
    pressThenPoint(400, 10, 200, 10);
    // The distance of 200 is taken without its sign.
    EXPECT_TRUE(DraggingParsers::IsSideDragged());
}

TEST_F(DraggingTest, DetectionStopsAndStartsAgainWithTheCurrentSettings) {
    // Before init() both questions answer false, but only the side-drag one leaves a trace. The
    // two counts tell them apart.
    EXPECT_FALSE(DraggingParsers::IsDragged());
    EXPECT_EQ(tracedCount(u"side dragging not initiated"), 0u);
    EXPECT_FALSE(DraggingParsers::IsSideDragged());
    EXPECT_EQ(tracedCount(u"side dragging not initiated"), 1u);

    DraggingParsers::init();
    GuiModuleSettings::MOUSE_DELTA_MAX_FOR_CLICK = 10;
    DraggingParsers::init();  // running already: the limit stays
    EXPECT_EQ(DraggingParsers::MOUSE_DELTA_MAX_FOR_CLICK, 529u);

    DraggingParsers::disableDraggingDetection();
    EXPECT_FALSE(DraggingParsers::running());
    // Stopping also unregisters the press function, which leaves the set empty and so detaches the
    // stage listener.
    EXPECT_FALSE(SEM::attached(SEM::Down));
    // A move of 300 pixels is far beyond the click limit, so the false answers below come from
    // detection being off.
    pressThenPoint(0, 0, 300, 0);
    EXPECT_FALSE(DraggingParsers::IsDragged());
    EXPECT_FALSE(DraggingParsers::IsSideDragged());
    EXPECT_EQ(tracedCount(u"side dragging not initiated"), 2u);

    DraggingParsers::init();
    // Starting again reads the setting changed while detection was running: 10 * 10 = 100.
    EXPECT_EQ(DraggingParsers::MOUSE_DELTA_MAX_FOR_CLICK, 100u);
    // The press point starts at (0, 0) until a press is recorded.
    input().pointerMove(11, 0);
    // 11 squared is 121, above 100. The press that follows moves the press point to (11, 0), so
    // the distance falls to 0 and the drag ends.
    EXPECT_TRUE(DraggingParsers::IsDragged());
    input().pointerDown(11, 0);
    EXPECT_FALSE(DraggingParsers::IsDragged());
}

}  // namespace
