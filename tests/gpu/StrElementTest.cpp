/*
 * Follows GUI elements on the GPU root through pointer events, IDs, alignment, dragging, tooltips
 * and destruction. Touches go in at the GPU root and come out of the element as mouse events,
 * which Pointer writes down in order. Dragging is driven through the fixture's input instead, and
 * the tooltip delay by moving the fixture's clock. Elements start at (0, 0), so points such as (5,
 * 5) hit them and (300, 300) does not.
 */
#include <gtest/gtest.h>

#include "pimora/guiModule/gpu/StrElement.hpp"
#include "pimora/guiModule/gpu/events/MouseEventStr.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utilsGpu/GeomTools.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/gpu/Stage.hpp"
#include "tests/support/GuiFixture.hpp"

using namespace pimora;
using platform::make;
using platform::String;
namespace g = platform::gpu;
using A = GuiElementAlignmentMethods;

namespace {

class StrElementTest : public testsupport::GuiFixture {
protected:
    // The base set-up comes first, then the GPU layer is started on the fixture's stage, so every
    // test here finds gpu ready.
    void SetUp() override {
        GuiFixture::SetUp();
        gpu = g::Stage::start(stage());
    }
    // An element showing a w x h image, on the GPU root.
    std::shared_ptr<StrElement> element(double w = 40, double h = 20, const String& id = {}) {
        // With the default empty ID the element gets a generated one, which the ID test relies on.
        auto e = make<StrElement>(id);
        platform::BitmapData data(int(w), int(h), true, 0xFF336699);
        e->addChild(make<g::Image>(g::Texture::fromBitmapData(data)));
        gpu->addChild(e);
        return e;
    }
    g::StagePtr gpu;
};

// Every pointer type the element dispatches, with "@" for an event that has a location.
struct Pointer {
    std::vector<std::string> seen;
    void listen(StrElement& e, const std::vector<const char16_t*>& types) {
        // One handler serves the whole list and casts what it gets to MouseEventStr, so the list
        // may hold only types dispatched as that class. It keeps the address of this Pointer,
        // which must outlive the listeners.
        for (const char16_t* t : types)
            e.addEventListener(t, [this](platform::Event& ev) {
                auto& m = static_cast<MouseEventStr&>(ev);
                seen.push_back(platform::toUtf8(m.type()) + (m.location() ? "@" : ""));
            });
    }
};

// MOUSE_OVER is listened to as well so that an unexpected one would show up in the recorded list.
const std::vector<const char16_t*> allTypes = {MouseEventStr::MOUSE_OVER, MouseEventStr::CLICK,
                                               MouseEventStr::MOUSE_DOWN, MouseEventStr::MOUSE_UP,
                                               MouseEventStr::MOUSE_MOVE, MouseEventStr::MOUSE_OUT,
                                               MouseEventStr::MOUSE_HOVER};

}  // namespace

TEST_F(StrElementTest, TouchesBecomePointerEventsPerPhaseSequence) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, double>> touches;  // phase, x (y is 5; x 300 is off the element)
        std::vector<const char16_t*> listened;
        std::vector<std::string> want;
    } cases[] = {
        {"press and release", {{u"began", 5}, {u"ended", 5}}, allTypes, {"mouse_down@", "mouse_up@", "mouse_click@"}},
        {"a release without a press", {{u"ended", 5}}, allTypes, {"mouse_up@"}},
        {"clicks until the out",
         {{u"began", 5}, {u"ended", 5}, {u"ended", 5}, {u"hover", 300}, {u"ended", 5}},
         allTypes,
         {"mouse_down@", "mouse_up@", "mouse_click@", "mouse_up@", "mouse_click@", "mouse_out", "mouse_up@"}},
        {"a hover, never an over", {{u"hover", 5}, {u"hover", 6}}, allTypes, {"mouse_hover@", "mouse_hover@"}},
        {"a drag moves", {{u"began", 5}, {u"moved", 300}}, allTypes, {"mouse_down@", "mouse_move@"}},
        {"only what is listened to", {{u"began", 5}, {u"ended", 5}}, {MouseEventStr::CLICK}, {"mouse_click@"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = element();
        e->setEnableMouseEvents(true);
        Pointer p;
        p.listen(*e, c.listened);
        // A click needs an earlier press, and that press stays remembered after the release until
        // the pointer leaves. In the third case the second "ended" therefore still clicks; the
        // hover at 300 gives the out and forgets the press, and the last "ended" is just an up.
        // The drag case shows that a moved touch stays with its element even off it.
        for (auto& [phase, x] : c.touches) gpu->touch(phase, x, 5);
        EXPECT_EQ(p.seen, c.want);
        // Takes the listeners off before p ends, and the removal leaves the spot free for the next
        // case's element.
        e->destroy();
        gpu->removeChild(e);
    }
}

TEST_F(StrElementTest, PointerEventsStayOffUntilEnabledAndCarryTheLocalPoint) {
    auto e = element();
    // Away from zero, stage and local points differ: a touch at 107 is 7 inside the element.
    e->setX(100);
    Pointer p;
    p.listen(*e, allTypes);
    gpu->touch(u"began", 105, 5);
    EXPECT_TRUE(p.seen.empty());
    e->setEnableMouseEvents(true);
    gpu->touch(u"began", 107, 6);
    EXPECT_EQ(e->mouseX(), 7);
    EXPECT_EQ(e->mouseY(), 6);
}

TEST_F(StrElementTest, IdsAlignmentAndAnchors) {
    auto a = element();
    auto b = element();
    // Other elements may have been made before, so no fixed number is expected. The digits after
    // the seven-character prefix are read from the first ID, and the second must be one higher.
    const String& na = a->id();
    ASSERT_EQ(na.substr(0, 7), u"GComp__");
    const int n = std::stoi(platform::toUtf8(na.substr(7)));
    EXPECT_EQ(b->id(), u"GComp__" + platform::fromUtf8(std::to_string(n + 1)));
    EXPECT_EQ(GuiComponents::getComponentByID(a->id()).get(), static_cast<IIdentifiable*>(a.get()));

    struct Case {
        const char* name;
        const char16_t* value;
        bool withParent;
        double x, y;  // pixels after the call
        bool throws;
    } cases[] = {
        {"NONE", A::NONE, true, 0, 0, true},
        {"parent value without a parent", A::PARENT_TOP_LEFT, false, 0, 0, true},
        {"stage bottom, x at 0", A::STAGE_Y_BOTTOM, true, 0, 800 - 20, false},
        {"stage x centre, y at 0", A::STAGE_X_CENTER, true, (450 - 40) / 2, 0, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = make<StrElement>();
        platform::BitmapData data(40, 20, true, 0xFF000000);
        e->addChild(make<g::Image>(g::Texture::fromBitmapData(data)));
        if (c.withParent) gpu->addChild(e);
        // Both start away from 0, so that a 0 afterwards proves the call set it. This holds for
        // refused values too: after an error the old position is gone, and a caller cannot count
        // on getting 33 and 44 back.
        e->setX(33);
        e->setY(44);
        if (c.throws) {
            try {
                e->setAlign(c.value);
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& err) {
                EXPECT_TRUE(platform::startsWith(err.message, u"Value '" + String(c.value) + u"' illegal for property align"))
                    << platform::toUtf8(err.message);
            }
        } else {
            e->setAlign(c.value);
        }
        // The expected numbers rest on a stage of 450 by 800 and an element of 40 by 20: the
        // centre is x 205 and the bottom y 780.
        EXPECT_EQ(e->x(), c.x);
        EXPECT_EQ(e->y(), c.y);
    }
    // A NONE anchor makes later values plain positions; a real anchor makes them offsets.
    auto e = element();
    e->setAnchor(String(A::NONE));
    e->setX(12);
    EXPECT_EQ(e->x(), 12);
    e->setAnchor(String(A::STAGE_Y_BOTTOM));
    // Here -5 is an offset from 780, and y() gives the resulting 775, not the value that was set.
    e->setY(-5);
    EXPECT_EQ(e->y(), 800 - 20 - 5);
    EXPECT_THROW(e->setAnchor(String(u"SIDEWAYS")), platform::ArgumentError);
}

TEST_F(StrElementTest, GeomToolsTruncateEachStep) {
    auto root = make<g::Sprite>();
    auto mid = make<g::Sprite>();
    auto leaf = make<g::Sprite>();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setX(20);
    mid->setX(30);
    // Turns a stage x into the leaf's own: 100 - 20 - 30 is 50.
    EXPECT_EQ(GeomTools::getObjX(100, *leaf), 50);
    root->setX(5.6);
    mid->setX(0);
    leaf->setX(10.7);
    // 10.7 counts as 10, and adding 5.6 gives 15.6, cut to 15. Cutting just the full sum of 16.3
    // would give 16. The query must leave the leaf's own x as it was.
    EXPECT_EQ(GeomTools::getStageX(*leaf), 15);
    EXPECT_DOUBLE_EQ(leaf->x(), 10.7);
}

TEST_F(StrElementTest, ADragStaysInItsBounds) {
    auto e = element();
    // startDrag is given no pointer position, so the pointer has to be in place before it for the
    // offset to be known.
    input().pointerMove(50, 50);
    e->startDrag(false, platform::Rectangle(0, 0, 100, 100));
    // With an offset of -50 the first point asks for -40 and is held at 0, the second asks for x
    // 350 and is held at 100, and the third passes both limits. The last asks for (30, 40), inside
    // the bounds, and must land there exactly: being held at an edge may not change the offset.
    for (auto [px, py] : std::vector<std::pair<double, double>>{{10, 10}, {400, 70}, {-80, 700}, {80, 90}}) {
        input().pointerMove(px, py);
        EXPECT_GE(e->x(), 0);
        EXPECT_LE(e->x(), 100);
        EXPECT_GE(e->y(), 0);
        EXPECT_LE(e->y(), 100);
    }
    EXPECT_EQ(e->x(), 30);  // the offset taken at the start: 0 - 50
    EXPECT_EQ(e->y(), 40);
    e->stopDrag();
    // Had the drag gone on, this point would ask for -30 and pull x to 0.
    input().pointerMove(20, 20);
    EXPECT_EQ(e->x(), 30);
}

TEST_F(StrElementTest, TheTooltipWaitsForTheLastHoverAndNeverShowsAfterDestroy) {
    GuiModuleSettings::ENABLE_TOOL_TIPS = true;
    GuiModuleSettings::TOOLTIPS_DELAY = 500;
    auto e = element();
    e->setToolTipText(u"tip");
    // The hovers come 100 ms apart, and each restarts the wait. When the loop ends 500 ms have
    // passed since the first hover but 100 since the last, so 399 more makes 499, still too early,
    // and 2 more makes 501.
    for (int i = 0; i < 5; ++i) {
        gpu->touch(u"hover", 5, 5);
        rt().advance(100);
        EXPECT_FALSE(e->tooltipShowing());
    }
    rt().advance(399);
    EXPECT_FALSE(e->tooltipShowing());
    rt().advance(2);
    EXPECT_TRUE(e->tooltipShowing());
    // The tip hangs on the display stage, not in the GPU tree, so it is drawn above the GPU layer.
    EXPECT_EQ(e->tooltipVisual()->parent(), &stage());
    gpu->touch(u"hover", 300, 300);  // out
    EXPECT_FALSE(e->tooltipShowing());
    EXPECT_EQ(e->tooltipVisual()->parent(), nullptr);

    auto d = element();
    d->setToolTipText(u"gone");
    // The new element lies over the first at the same place, so this hover starts its wait. It is
    // then destroyed with the wait still running, and twice the delay passes.
    gpu->touch(u"hover", 5, 5);
    d->destroy();
    rt().advance(1000);
    EXPECT_FALSE(d->tooltipShowing());
    EXPECT_EQ(GuiComponents::getComponentByID(d->id()), nullptr);
}

TEST_F(StrElementTest, DestroyRemovesListenersAddedThroughAnyBaseType) {
    using Add = void (*)(StrElement&, platform::StringView, platform::Listener);
    // Lambdas without captures convert to plain function pointers, so the three ways fit one
    // table. The casts matter because a function hidden in a derived class would be bypassed by a
    // call through a base, and a listener added that way must still be found by destroy.
    const std::pair<const char*, Add> ways[] = {
        {"element", [](StrElement& e, platform::StringView t, platform::Listener l) { e.addEventListener(t, l); }},
        {"sprite", [](StrElement& e, platform::StringView t, platform::Listener l) {
             static_cast<g::Sprite&>(e).addEventListener(t, l);
         }},
        {"dispatcher", [](StrElement& e, platform::StringView t, platform::Listener l) {
             static_cast<platform::EventDispatcher&>(e).addEventListener(t, l);
         }},
    };
    for (const auto& [name, add] : ways) {
        SCOPED_TRACE(name);
        auto e = element();
        add(*e, u"a", [](platform::Event&) {});
        add(*e, u"b", [](platform::Event&) {});
        e->destroy();
        EXPECT_FALSE(e->hasEventListener(u"a"));
        EXPECT_FALSE(e->hasEventListener(u"b"));
    }
}
