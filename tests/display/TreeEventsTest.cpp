/*
 * Exercises a tree of display objects under a Stage: how events travel through it, which events
 * adding and removing raise, and who owns whom. Most tests attach logging listeners with watch,
 * perform one tree operation, and compare the whole log with the expected lines, so both the order
 * and the absence of events are checked. The log is shared by the listeners of a test and has to
 * be cleared between steps. The remaining tests look at error kinds and messages, child indexes,
 * focus and object lifetimes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

const char* phaseName(EventPhase p) {
    switch (p) {
    case EventPhase::Capturing: return "capture";
    case EventPhase::AtTarget: return "target";
    case EventPhase::Bubbling: return "bubble";
    default: return "none";
    }
}

class TreeEvents : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        stage = make<Stage>(100, 100);
    }

    // Records "<name> <type> <phase>" for every event of the given types that reaches o.
    void watch(const std::shared_ptr<DisplayObject>& o, const std::string& name,
               std::initializer_list<const char16_t*> types, bool capture = false) {
        // The listener outlives this loop, so it copies the name and the converted type. It
        // reaches the log through this, which ties it to the life of the fixture.
        for (auto t : types) {
            std::string type = toUtf8(t);
            o->addEventListener(t, [this, name, type](Event& e) {
                log.push_back(name + " " + type + " " + phaseName(e.eventPhase()));
            }, capture);
        }
    }

    StagePtr stage;
    std::vector<std::string> log;
};

// A container whose child operations are counted, as SDK classes override them.
class CountingSprite : public Sprite {
public:
    using Sprite::Sprite;
    // Counts the call and then does the normal removal, so the count shows whether a removal went
    // through the override without changing the result.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& c) override {
        ++removeCalls;
        return Sprite::removeChild(c);
    }
    int removeCalls = 0;
};

}  // namespace

TEST_F(TreeEvents, CaptureTargetAndBubbleOverTheTree) {
    auto a = make<Sprite>(), b = make<Sprite>();
    auto c = make<Shape>();
    stage->addChild(a);
    a->addChild(b);
    b->addChild(c);
    // Only the three ancestors get capture listeners. The shape c gets just the ordinary one
    // below, which is heard in the target phase.
    for (auto& [o, n] : std::vector<std::pair<DisplayObjectPtr, std::string>>{{stage, "stage"}, {a, "a"}, {b, "b"}})
        watch(o, n, {u"ping"}, true);
    for (auto& [o, n] : std::vector<std::pair<DisplayObjectPtr, std::string>>{{stage, "stage"}, {a, "a"}, {b, "b"}, {c, "c"}})
        watch(o, n, {u"ping"}, false);
    // The flags are bubbles and cancelable. Bubbling has to be on for the events to climb back
    // from c to the stage.
    c->dispatch<Event>(String(u"ping"), true, false);
    std::vector<std::string> want = {"stage ping capture", "a ping capture", "b ping capture", "c ping target",
                                     "b ping bubble",      "a ping bubble",  "stage ping bubble"};
    EXPECT_EQ(log, want);

    // Stopped at b while bubbling: nothing above b hears it.
    log.clear();
    // Registered after b's logging listener at the same priority, so "b ping bubble" is logged
    // before propagation stops.
    b->addEventListener(u"ping", [](Event& e) {
        if (e.eventPhase() == EventPhase::Bubbling) e.stopPropagation();
    });
    c->dispatch<Event>(String(u"ping"), true, false);
    want = {"stage ping capture", "a ping capture", "b ping capture", "c ping target", "b ping bubble"};
    EXPECT_EQ(log, want);
}

TEST_F(TreeEvents, AddedThenAddedToStageOnEveryDescendant) {
    auto holder = make<Sprite>();
    stage->addChild(holder);
    auto x = make<Sprite>(), y = make<Sprite>();
    auto z = make<Shape>();
    // The subtree is built before it joins the stage, so that one addChild has to announce the
    // stage to x, y and z together.
    x->addChild(y);
    y->addChild(z);
    // x is not watched for ADDED or REMOVED, so those events first show up in the log when they
    // bubble to holder, and then to the stage.
    watch(stage, "stage", {EventType::ADDED, EventType::REMOVED});
    watch(holder, "holder", {EventType::ADDED, EventType::REMOVED});
    for (auto& [o, n] : std::vector<std::pair<DisplayObjectPtr, std::string>>{{x, "x"}, {y, "y"}, {z, "z"}})
        watch(o, n, {EventType::ADDED_TO_STAGE, EventType::REMOVED_FROM_STAGE});
    bool stageSeenDuringRemoval = false;
    // Reads the stage from inside the handler: the object must still be connected while
    // REMOVED_FROM_STAGE is raised and be cut off only afterwards.
    z->addEventListener(EventType::REMOVED_FROM_STAGE, [&](Event&) { stageSeenDuringRemoval = z->stage() != nullptr; });

    holder->addChild(x);
    // ADDED finishes bubbling before the stage events start, and these go from parent to child: x,
    // y, z. Removal below keeps the same order.
    std::vector<std::string> want = {"holder added bubble", "stage added bubble", "x addedToStage target",
                                     "y addedToStage target", "z addedToStage target"};
    EXPECT_EQ(log, want);

    log.clear();
    holder->removeChild(x);
    want = {"holder removed bubble", "stage removed bubble", "x removedFromStage target",
            "y removedFromStage target", "z removedFromStage target"};
    EXPECT_EQ(log, want);
    EXPECT_TRUE(stageSeenDuringRemoval);
    EXPECT_EQ(z->stage(), nullptr);
    EXPECT_EQ(x->parent(), nullptr);

    // Off the stage, the stage events stay quiet.
    log.clear();
    auto loose = make<Sprite>();
    loose->addChild(x);
    loose->removeChild(x);
    EXPECT_TRUE(log.empty());
}

TEST_F(TreeEvents, ReAddingMovesToTopAndRaisesAddedAgain) {
    auto a = make<Shape>(), b = make<Shape>(), c = make<Shape>();
    stage->addChild(a);
    stage->addChild(b);
    stage->addChild(c);
    watch(a, "a", {EventType::ADDED, EventType::ADDED_TO_STAGE, EventType::REMOVED, EventType::REMOVED_FROM_STAGE});
    // Adding a child to the parent it already has is a move: a, b, c becomes b, c, a. ADDED is
    // raised again, but a never left the stage, so there is no REMOVED and no stage event.
    stage->addChild(a);
    EXPECT_EQ(stage->getChildIndex(a), 2);
    EXPECT_EQ(stage->getChildIndex(b), 0);
    EXPECT_EQ(log, std::vector<std::string>{"a added target"});
    log.clear();
    // The same rule holds for an explicit index: b, c, a goes back to a, b, c with a single ADDED.
    stage->addChildAt(a, 0);
    EXPECT_EQ(stage->getChildIndex(a), 0);
    EXPECT_EQ(log, std::vector<std::string>{"a added target"});
    // setChildIndex moves without events.
    log.clear();
    stage->setChildIndex(a, 2);
    EXPECT_EQ(stage->getChildAt(2), a);
    EXPECT_TRUE(log.empty());
}

TEST_F(TreeEvents, AddingElsewhereDetachesWithoutTheOldParentsOverride) {
    auto first = make<CountingSprite>();
    auto second = make<Sprite>();
    stage->addChild(first);
    stage->addChild(second);
    auto child = make<Shape>();
    first->addChild(child);
    watch(child, "child", {EventType::ADDED, EventType::ADDED_TO_STAGE, EventType::REMOVED, EventType::REMOVED_FROM_STAGE});
    // The child still belongs to first here. The old parent's removal events come before the new
    // parent's added events, and the child hears both stage events although the two parents share
    // one stage.
    second->addChild(child);
    std::vector<std::string> want = {"child removed target", "child removedFromStage target", "child added target",
                                     "child addedToStage target"};
    EXPECT_EQ(log, want);
    // The detaching does not go through the virtual removeChild, so a subclass that overrides it
    // is not told when a child moves elsewhere.
    EXPECT_EQ(first->removeCalls, 0);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
}

TEST_F(TreeEvents, ListenersMayRemoveThemselvesAndChangeTheTree) {
    auto holder = make<Sprite>();
    auto late = make<Shape>();
    int holderCalls = 0, lateCalls = 0;
    // The listener needs its own token to remove itself, but the token exists only once the
    // Listener is built. The shared cell is captured first and filled in afterwards, before any
    // event can arrive.
    auto token = std::make_shared<uint64_t>(0);
    Listener once([&, token](Event&) {
        ++holderCalls;
        holder->removeEventListenerByToken(EventType::ADDED_TO_STAGE, *token);
        // The nested addChild raises addedToStage on late, and the outer walk that is still
        // running must not raise it a second time.
        holder->addChild(late);  // added inside the handler: it hears its own event once
    });
    *token = once.token();
    holder->addEventListener(EventType::ADDED_TO_STAGE, once);
    late->addEventListener(EventType::ADDED_TO_STAGE, [&](Event&) { ++lateCalls; });
    stage->addChild(holder);
    EXPECT_EQ(holderCalls, 1);
    EXPECT_EQ(lateCalls, 1);
    stage->removeChild(holder);
    stage->addChild(holder);
    // The listener is gone, so holder's count stays at 1. By now late is an ordinary descendant
    // and hears the second arrival, which makes 2.
    EXPECT_EQ(holderCalls, 1);
    EXPECT_EQ(lateCalls, 2);

    // A child taken away by an earlier descendant's handler hears no addedToStage.
    auto box = make<Sprite>();
    auto first = make<Shape>(), second = make<Shape>();
    box->addChild(first);
    box->addChild(second);
    int secondCalls = 0;
    // first comes before second in the walk, so its handler runs while second is still waiting for
    // its own event. The walk has to check again that second is on the stage.
    first->addEventListener(EventType::ADDED_TO_STAGE, [&](Event&) { box->removeChild(second); });
    second->addEventListener(EventType::ADDED_TO_STAGE, [&](Event&) { ++secondCalls; });
    stage->addChild(box);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(TreeEvents, ChildOperationErrors) {
    auto a = make<Sprite>(), b = make<Sprite>();
    a->addChild(b);
    auto stranger = make<Shape>();
    // One failing call with the error name and the exact message it must give. The name only
    // labels the trace.
    struct Case {
        const char* name;
        std::function<void()> op;
        const char16_t* kind;
        const char16_t* message;
    };
    const String outOfRange = u"The index is outside the container's children.";
    const String notAChild = u"The object is not a child of this container.";
    // a holds one child, b. Inserting is allowed at 0 and 1, so 2 is past the end, while reading
    // or removing is allowed at 0 only, so 1 already fails.
    const Case cases[] = {
        {"null child", [&] { a->addChild(nullptr); }, u"TypeError", u"A child is needed, not null."},
        {"itself", [&] { a->addChild(a); }, u"ArgumentError", u"An object cannot be its own child."},
        {"an ancestor", [&] { b->addChild(a); }, u"ArgumentError", u"An object cannot be added inside its own descendants."},
        {"the stage", [&] { a->addChild(stage); }, u"ArgumentError", u"The stage is the root; it cannot be a child."},
        {"index past the end", [&] { a->addChildAt(stranger, 2); }, u"RangeError", outOfRange.c_str()},
        {"negative index", [&] { a->addChildAt(stranger, -1); }, u"RangeError", outOfRange.c_str()},
        {"remove a stranger", [&] { a->removeChild(stranger); }, u"ArgumentError", notAChild.c_str()},
        {"removeChildAt out of range", [&] { a->removeChildAt(1); }, u"RangeError", outOfRange.c_str()},
        {"getChildAt out of range", [&] { a->getChildAt(5); }, u"RangeError", outOfRange.c_str()},
        {"index of a stranger", [&] { a->getChildIndex(stranger); }, u"ArgumentError", notAChild.c_str()},
        {"removeChildren past the end", [&] { a->removeChildren(0, 3); }, u"RangeError", outOfRange.c_str()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op();
            // Reached only when the operation returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.name, c.kind) << toUtf8(e.message);
            EXPECT_EQ(e.message, c.message);
        }
    }
    // The rejected calls must leave the tree as it was: b is still the one child, and a is still
    // its parent.
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(b->parent(), a.get());
}

TEST_F(TreeEvents, RemoveChildrenRangeRaisesRemovedForEach) {
    auto box = make<Sprite>();
    std::vector<DisplayObjectPtr> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(make<Shape>());
        box->addChild(kids.back());
        kids.back()->setName(fromUtf8(std::to_string(i)));
        watch(kids.back(), std::to_string(i), {EventType::REMOVED});
    }
    // Both ends are included: of children 0 to 4 this takes 1, 2 and 3, leaving 0 and 4, so the
    // old child 4 is now at index 1.
    box->removeChildren(1, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"1 removed target", "2 removed target", "3 removed target"}));
    ASSERT_EQ(box->numChildren(), 2);
    EXPECT_EQ(box->getChildAt(1), kids[4]);
    // Without arguments the range covers all the children that remain.
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
    box->removeChildren();  // nothing left: no error
    // A container counts as containing itself, even with no children.
    EXPECT_TRUE(box->contains(box.get()));
    EXPECT_FALSE(box->contains(kids[0]));
}

TEST_F(TreeEvents, FocusLeavesWithTheObjectAndIsHeldWeakly) {
    auto field = make<Sprite>();
    stage->addChild(field);
    std::vector<std::pair<InteractiveObject*, InteractiveObject*>> changes;
    // The hook gets the object losing focus and the one gaining it, with null for none.
    stage->setFocusHook([&](InteractiveObject* a, InteractiveObject* b) { changes.emplace_back(a, b); });
    stage->setFocus(field);
    EXPECT_EQ(stage->focus(), field);
    stage->removeChild(field);
    EXPECT_EQ(stage->focus(), nullptr);
    // One change comes from setFocus and one from the removal, which clears the focus by itself
    // and reports field to null.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].first, field.get());
    EXPECT_EQ(changes[1].second, nullptr);
    auto loose = make<Sprite>();
    // An object that is not on the stage can hold the focus too. This variable is its last owner,
    // so after the reset the stage must answer null and not a stale pointer.
    stage->setFocus(loose);
    loose.reset();
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(TreeEvents, ParentIsWeakAndChildrenAreOwned) {
    std::weak_ptr<Shape> weakChild;
    std::weak_ptr<Sprite> weakParent;
    {
        auto parent = make<Sprite>();
        auto child = make<Shape>();
        parent->addChild(child);
        weakChild = child;
        weakParent = parent;
    }
    // The two locals were the only outside owners. If the child owned its parent as well, the two
    // would keep each other alive and neither would expire.
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
    auto child = make<Shape>();
    {
        auto parent = make<Sprite>();
        parent->addChild(child);
        EXPECT_EQ(child->parentShared(), parent);
    }
    // The child outlives its parent here, and its parent link has to read as null once the parent
    // is destroyed.
    EXPECT_EQ(child->parent(), nullptr);
}
