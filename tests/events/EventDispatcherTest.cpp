/*
 * Pins down the rules of EventDispatcher: when two listeners count as the same, in what order they
 * run, and how an event travels along a chain of parents. Listeners write what they hear into a
 * Recorder, a local vector or a Trace list, and the tests compare that record with the expected
 * calls. Plain dispatchers cover registration, removal, lifetime and errors, while Node objects
 * linked by parent pointers stand in for a display tree. Many listeners capture locals by
 * reference, so those locals have to outlive the dispatches that reach them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

// A listener object with two members, recording what it hears.
class Recorder : public EventDispatcher {
public:
    std::vector<std::string> heard;
    void onA(Event&) { heard.push_back("A"); }
    void onB(Event&) { heard.push_back("B"); }
    void onMouse(MouseEvent&) { heard.push_back("mouse"); }
};

// A node of a hand-built propagation chain.
class Node : public EventDispatcher {
public:
    // The parent is a plain pointer that the node does not own. Whoever builds the chain must keep
    // the parents alive outside a dispatch.
    explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
    // The dispatcher asks this for the next node up, so a chain needs no display objects. Null
    // ends the path.
    EventDispatcher* eventParent() const override { return parent; }
    std::string name;
    Node* parent;
};

class EventDispatcherTest : public testsupport::RuntimeFixture {};

// How two listeners compare decides whether the second add is a duplicate and whether the
// second removes the first.
TEST_F(EventDispatcherTest, ListenerIdentity) {
    Recorder a, b;
    Listener lambda([&](Event&) { a.heard.push_back("lambda"); });
    // The same body and captures as the one above, yet a Listener of its own: identity belongs to
    // the Listener that was built and not to what its code does.
    Listener twin([&](Event&) { a.heard.push_back("lambda"); });
    struct Case {
        const char* name;
        // Functions and not ready listeners, so that each use below binds afresh. Two separate
        // bind calls for one object and member must still compare as the same.
        std::function<Listener()> first, second;
        bool same;
    } cases[] = {
        {"same object and member", [&] { return bind(&a, &Recorder::onA); }, [&] { return bind(&a, &Recorder::onA); }, true},
        {"other member", [&] { return bind(&a, &Recorder::onA); }, [&] { return bind(&a, &Recorder::onB); }, false},
        {"other object", [&] { return bind(&a, &Recorder::onA); }, [&] { return bind(&b, &Recorder::onA); }, false},
        {"copy of a lambda listener", [&] { return lambda; }, [&] { return lambda; }, true},
        {"two lambdas alike", [&] { return lambda; }, [&] { return twin; }, false},
        {"bind and lambda", [&] { return bind(&a, &Recorder::onA); }, [&] { return lambda; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.first().sameAs(c.second()), c.same);
        EventDispatcher d;
        a.heard.clear();
        b.heard.clear();
        d.addEventListener(u"x", c.first());
        d.addEventListener(u"x", c.second());
        d.dispatchEvent(std::make_shared<Event>(u"x"));
        // A duplicate add is ignored, so equal listeners are heard once and different ones twice.
        // Both recorders are summed because the "other object" case writes to b.
        EXPECT_EQ(a.heard.size() + b.heard.size(), c.same ? 1u : 2u);
        d.removeEventListener(u"x", c.second());
        // Removing the second listener empties the dispatcher only if it is the same as the first.
        // Otherwise the first stays registered.
        EXPECT_EQ(d.hasEventListener(u"x"), !c.same);
    }
}

TEST_F(EventDispatcherTest, DedupeIsPerTypeAndCaptureFlag) {
    Recorder r;
    EventDispatcher d;
    d.addEventListener(u"x", bind(&r, &Recorder::onA));
    // A different priority does not make the registration a new one. Type, listener and capture
    // flag decide.
    d.addEventListener(u"x", bind(&r, &Recorder::onA), false, 7);  // duplicate: ignored
    d.addEventListener(u"x", bind(&r, &Recorder::onA), true);      // the capture registration is another
    d.addEventListener(u"y", bind(&r, &Recorder::onA));
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(r.heard.size(), 1u);  // capture registrations hear only the capture phase
    d.removeEventListener(u"x", bind(&r, &Recorder::onA), false);
    EXPECT_TRUE(d.hasEventListener(u"x"));  // the capture registration is still there
    r.heard.clear();
    // Only the capture registration is left for x. The dispatcher is itself the target here, so
    // there is no capture phase on it and nothing is heard.
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(r.heard.size(), 0u);
    EXPECT_TRUE(d.hasEventListener(u"y"));
}

TEST_F(EventDispatcherTest, RemovalByToken) {
    int calls = 0;
    EventDispatcher d;
    Listener l([&](Event&) { ++calls; });
    d.addEventListener(u"x", l);
    // A token alone is not enough: the type and the capture flag must match the registration as
    // well. The flag defaults to false, which is how the listener was added.
    d.removeEventListenerByToken(u"x", l.token(), true);  // wrong phase: stays
    d.removeEventListenerByToken(u"y", l.token());        // wrong type: stays
    EXPECT_TRUE(d.hasEventListener(u"x"));
    d.removeEventListenerByToken(u"x", l.token());
    EXPECT_FALSE(d.hasEventListener(u"x"));
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(calls, 0);
}

TEST_F(EventDispatcherTest, TypedMemberListenerGetsOnlyItsEventClass) {
    Recorder r;
    EventDispatcher d;
    d.addEventListener(MouseEvent::CLICK, bind(&r, &Recorder::onMouse));
    // The type string matches but the object is a plain Event. A member taking MouseEvent& is
    // passed over quietly, without an error.
    d.dispatchEvent(std::make_shared<Event>(MouseEvent::CLICK));
    EXPECT_TRUE(r.heard.empty());
    d.dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(r.heard, std::vector<std::string>{"mouse"});
}

TEST_F(EventDispatcherTest, NullListenerAndNullEventAreTypeErrors) {
    EventDispatcher d;
    // A default-built Listener holds no function and counts as null.
    EXPECT_THROW(d.addEventListener(u"x", Listener()), TypeError);
    EXPECT_THROW(d.dispatchEvent(nullptr), TypeError);
}

TEST_F(EventDispatcherTest, BoundListenerDoesNotOwnItsObject) {
    EventDispatcher d;
    auto r = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> watch = r;
    d.addEventListener(u"x", bind(r.get(), &Recorder::onA));
    // Both registrations are checked, with and without the weak flag: bind does not keep the
    // object alive in either case.
    d.addEventListener(u"x", bind(r.get(), &Recorder::onB), false, 0, /*useWeakReference=*/true);
    EXPECT_TRUE(d.hasEventListener(u"x"));
    r.reset();
    EXPECT_TRUE(watch.expired());  // the dispatcher kept nothing alive
    // A registration whose object has died no longer counts, even before a dispatch has pruned it.
    EXPECT_FALSE(d.hasEventListener(u"x"));
    EXPECT_TRUE(d.dispatchEvent(std::make_shared<Event>(u"x")));  // skipped and pruned, no crash

    // An object made at the same place later is a new listener, not a duplicate of the dead one.
    auto again = std::make_shared<Recorder>();
    d.addEventListener(u"x", bind(again.get(), &Recorder::onA));
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(again->heard, std::vector<std::string>{"A"});
}

// A listener object that drops the last owner of itself while handling an event.
class SelfDropper : public EventDispatcher {
public:
    // Points at the owning pointer in the test itself, so that resetting it from inside the
    // handler drops the last outside owner.
    std::shared_ptr<SelfDropper>* holder = nullptr;
    std::weak_ptr<SelfDropper>* watch = nullptr;
    bool* report = nullptr;
    // The members are read after the reset, which works only because the dispatcher holds the
    // object for the length of the call.
    void on(Event&) {
        holder->reset();
        *report = !watch->expired();
    }
};

TEST_F(EventDispatcherTest, ListenerObjectStaysAliveThroughItsOwnCall) {
    EventDispatcher d;
    auto dropper = std::make_shared<SelfDropper>();
    std::weak_ptr<SelfDropper> watch = dropper;
    bool alive = false;
    dropper->holder = &dropper;
    dropper->watch = &watch;
    dropper->report = &alive;
    d.addEventListener(u"x", bind(dropper.get(), &SelfDropper::on));
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_TRUE(alive);
    // That hold ends with the dispatch: the object is destroyed afterwards and its registration
    // goes with it.
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(d.hasEventListener(u"x"));
}

TEST_F(EventDispatcherTest, PriorityThenRegistrationOrder) {
    const int priorities[] = {0, 5, 0, 10, 5, -3};
    EventDispatcher d;
    std::vector<int> order;
    // The index is captured by value, since each listener must report its own number after the
    // loop has moved on.
    for (int i = 0; i < 6; ++i) d.addEventListener(u"x", [&order, i](Event&) { order.push_back(i); }, false, priorities[i]);
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    // Expected: stable sort of the registrations by descending priority.
    std::vector<int> expected = {0, 1, 2, 3, 4, 5};
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return priorities[a] > priorities[b]; });
    EXPECT_EQ(order, expected);
}

TEST_F(EventDispatcherTest, ChangesDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> calls;
    Listener later([&](Event&) { calls.push_back("later"); });
    Listener added([&](Event&) { calls.push_back("added"); });
    Listener first([&](Event&) {
        calls.push_back("first");
        // Removal takes effect at once, so later is not called although it was registered when the
        // dispatch began. Additions wait for the next dispatch.
        d.removeEventListener(u"x", later);
        d.addEventListener(u"x", added, false, 100);  // even at a higher priority: not this time
    });
    d.addEventListener(u"x", first);
    d.addEventListener(u"x", later);
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    // In this round added runs first because of its priority of 100. The handler then adds it
    // again, which is ignored as a duplicate.
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "first"}));
}

TEST_F(EventDispatcherTest, ListenerRemovingItselfAndReenteringDispatch) {
    EventDispatcher d;
    int outer = 0, inner = 0;
    // Declared empty first so that the lambda can capture it by reference and find the finished
    // listener when it runs.
    Listener once;
    once = Listener([&](Event&) {
        ++outer;
        // This has to come before the nested dispatch. With the listener still registered, the
        // nested call would enter it again without end.
        d.removeEventListener(u"x", once);
        d.dispatchEvent(std::make_shared<Event>(u"x"));  // nested: the removed one is gone
    });
    d.addEventListener(u"x", once);
    d.addEventListener(u"x", [&](Event&) { ++inner; });
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 2);  // once in the nested dispatch, once in the outer
}

// One heard event. The defaulted comparison checks the two dispatchers by address, so equal traces
// mean the very same nodes.
struct Trace {
    std::string where;
    EventPhase phase;
    EventDispatcher* current;
    EventDispatcher* target;
    bool operator==(const Trace&) const = default;
};

// root <- mid <- leaf, each listening in both phases.
class ChainTest : public EventDispatcherTest {
protected:
    // Declared from the root down, because each node takes the address of the one before it.
    Node root{"root"}, mid{"mid", &root}, leaf{"leaf", &mid};
    std::vector<Trace> trace;
    // Lets a test act at a chosen point of the path. It runs after the entry is recorded, so a
    // node where the hook stops the event still appears in the trace. The default does nothing.
    std::function<void(const std::string&, Event&)> hook = [](const std::string&, Event&) {};

    void SetUp() override {
        EventDispatcherTest::SetUp();
        for (Node* n : {&root, &mid, &leaf}) {
            // The leaf gets a capture listener as well. It is missing from the expected lists
            // because capture listeners do not run at the target.
            for (bool capture : {true, false}) {
                std::string where = n->name + (capture ? "-cap" : "-bub");
                n->addEventListener(u"x", [this, where](Event& e) {
                    trace.push_back({where, e.eventPhase(), e.currentTarget(), e.target()});
                    hook(where, e);
                }, capture);
            }
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& t : trace) out.push_back(t.where);
        return out;
    }
};

TEST_F(ChainTest, ThreePhases) {
    leaf.dispatchEvent(std::make_shared<Event>(u"x", /*bubbles=*/true));
    const std::vector<Trace> expected = {
        {"root-cap", EventPhase::Capturing, &root, &leaf}, {"mid-cap", EventPhase::Capturing, &mid, &leaf},
        {"leaf-bub", EventPhase::AtTarget, &leaf, &leaf},
        {"mid-bub", EventPhase::Bubbling, &mid, &leaf},    {"root-bub", EventPhase::Bubbling, &root, &leaf},
    };
    EXPECT_EQ(trace, expected);

    trace.clear();
    leaf.dispatchEvent(std::make_shared<Event>(u"x", /*bubbles=*/false));
    // Turning bubbling off cuts only the way back up. The ancestors still hear the capture phase.
    EXPECT_EQ(names(), (std::vector<std::string>{"root-cap", "mid-cap", "leaf-bub"}));

    trace.clear();
    mid.dispatchEvent(std::make_shared<Event>(u"x", true));  // the leaf is not on mid's path
    EXPECT_EQ(names(), (std::vector<std::string>{"root-cap", "mid-bub", "root-bub"}));
}

TEST_F(ChainTest, StoppingPropagation) {
    // A second listener on the leaf, added after the first. It tells the two ways of stopping
    // apart: stopPropagation lets it run, stopImmediatePropagation does not.
    leaf.addEventListener(u"x", [this](Event& e) { trace.push_back({"leaf-bub2", e.eventPhase(), e.currentTarget(), e.target()}); });
    struct Case {
        std::string at;
        bool immediate;
        std::vector<std::string> expected;
    } cases[] = {
        {"mid-cap", false, {"root-cap", "mid-cap"}},
        {"leaf-bub", false, {"root-cap", "mid-cap", "leaf-bub", "leaf-bub2"}},  // the rest of the node runs
        {"leaf-bub", true, {"root-cap", "mid-cap", "leaf-bub"}},
        {"mid-bub", false, {"root-cap", "mid-cap", "leaf-bub", "leaf-bub2", "mid-bub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at + (c.immediate ? " immediate" : ""));
        trace.clear();
        // Replaced for each case. It refers to the loop's current case, so it must not be called
        // after that iteration ends.
        hook = [&](const std::string& where, Event& e) {
            if (where != c.at) return;
            if (c.immediate)
                e.stopImmediatePropagation();
            else
                e.stopPropagation();
        };
        leaf.dispatchEvent(std::make_shared<Event>(u"x", true));
        EXPECT_EQ(names(), c.expected);
    }
}

TEST_F(ChainTest, PathIsFixedWhenDispatchStarts) {
    int lateCalls = 0;
    hook = [&](const std::string& where, Event&) {
        if (where != "leaf-bub") return;
        // Done at the target, before bubbling starts. The event must still visit mid and root,
        // since the path was taken earlier.
        leaf.parent = nullptr;  // leaves the tree
        root.addEventListener(u"x", [&](Event&) { ++lateCalls; });
    };
    leaf.dispatchEvent(std::make_shared<Event>(u"x", true));
    EXPECT_EQ(names(), (std::vector<std::string>{"root-cap", "mid-cap", "leaf-bub", "mid-bub", "root-bub"}));
    // The listener was added to root before the event bubbled there, yet it stays silent: an
    // addition during a dispatch is not heard even on a node not yet reached.
    EXPECT_EQ(lateCalls, 0);
}

TEST_F(ChainTest, WillTriggerWalksParents) {
    // The new node sits below the leaf and has no listeners. hasEventListener looks at the node
    // alone, while willTrigger also finds those on leaf, mid and root.
    Node lone("lone", &leaf);
    EXPECT_FALSE(lone.hasEventListener(u"x"));
    EXPECT_TRUE(lone.willTrigger(u"x"));
    EXPECT_FALSE(lone.willTrigger(u"y"));
    root.removeAllEventListeners();
    mid.removeAllEventListeners();
    leaf.removeAllEventListeners();
    EXPECT_FALSE(lone.willTrigger(u"x"));
}

TEST_F(ChainTest, SharedOwnedPathStaysAliveDuringDispatch) {
    auto top = std::make_shared<Node>("top");
    auto child = std::make_shared<Node>("child", top.get());
    std::weak_ptr<Node> topWatch = top;
    bool topAliveAtBubble = false;
    // Drops the last outside owner of top while the event is at the child, before it bubbles. The
    // dispatch has to hold the nodes of its path until it is done.
    child->addEventListener(u"x", [&](Event&) { top.reset(); });
    top->addEventListener(u"x", [&](Event& e) { topAliveAtBubble = !topWatch.expired() && e.currentTarget() != nullptr; });
    child->dispatchEvent(std::make_shared<Event>(u"x", true));
    EXPECT_TRUE(topAliveAtBubble);
    // Nothing holds top once the dispatch has returned, so it must be gone by now.
    EXPECT_TRUE(topWatch.expired());
}

TEST_F(EventDispatcherTest, RedispatchSendsAClone) {
    EventDispatcher first, second;
    std::vector<Event*> seen;
    auto original = std::make_shared<MouseEvent>(MouseEvent::CLICK, true, true, 12.5, 7);
    first.addEventListener(MouseEvent::CLICK, [&](Event& e) { seen.push_back(&e); });
    // Kept only to compare addresses. The clone may be gone after the dispatch, so the values to
    // check are copied out inside the handler.
    const Event* relayed = nullptr;
    EventDispatcher* relayedTarget = nullptr;
    double relayedX = 0, relayedY = 0;
    second.addEventListener(MouseEvent::CLICK, [&](Event& e) {
        relayed = &e;
        relayedTarget = e.target();
        auto* m = dynamic_cast<MouseEvent*>(&e);
        ASSERT_NE(m, nullptr);
        relayedX = m->localX;
        relayedY = m->localY;
        e.preventDefault();
    });
    first.dispatchEvent(original);
    // False means that a listener prevented the default action. The event already has a target
    // from the first dispatch, so the second sends a copy with its own target and position data.
    EXPECT_FALSE(second.dispatchEvent(original));  // the clone is cancelable too
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], original.get());
    EXPECT_NE(relayed, original.get());
    EXPECT_EQ(relayedTarget, &second);
    EXPECT_EQ(relayedX, 12.5);
    EXPECT_EQ(relayedY, 7);
    // The original keeps the target of its first dispatch, and the preventDefault call on the
    // clone does not reach it.
    EXPECT_EQ(original->target(), &first);
    EXPECT_FALSE(original->isDefaultPrevented());
}

TEST_F(EventDispatcherTest, DispatcherForAnotherTarget) {
    Node outer("outer");
    // Built to dispatch on behalf of outer. The listeners are stored in inner, but events name
    // outer as both target and current target.
    EventDispatcher inner(&outer);
    EventDispatcher* target = nullptr;
    EventDispatcher* current = nullptr;
    inner.addEventListener(u"x", [&](Event& e) {
        target = e.target();
        current = e.currentTarget();
    });
    inner.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(target, &outer);
    EXPECT_EQ(current, &outer);
}

TEST_F(EventDispatcherTest, ListenerErrorReachesTheCaller) {
    EventDispatcher d;
    int after = 0;
    // Collects errors that end up in the runtime's uncaught handling. The list must stay empty,
    // because this error belongs to the caller of dispatchEvent.
    recordUncaught();
    d.addEventListener(u"x", [](Event&) { throw RangeError(u"bad index"); });
    d.addEventListener(u"x", [&](Event&) { ++after; });
    auto e = std::make_shared<Event>(u"x");
    try {
        d.dispatchEvent(e);
        ADD_FAILURE() << "no error";
    } catch (const RangeError& err) {
        EXPECT_EQ(err.message, u"bad index");
    }
    // The throw ends the dispatch, so the second listener is not reached, but the event's phase is
    // still put back to None.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(e->eventPhase(), EventPhase::None);
    EXPECT_TRUE(uncaught.empty());
    // The dispatcher is whole: a later dispatch runs both again.
    d.removeAllEventListeners();
    // This is now the only registration, so one dispatch brings the count from 0 to 1.
    d.addEventListener(u"x", [&](Event&) { ++after; });
    d.dispatchEvent(std::make_shared<Event>(u"x"));
    EXPECT_EQ(after, 1);
}

TEST_F(EventDispatcherTest, EventToString) {
    Event e(u"change", true, false);
    // An event that was never dispatched has the phase None, printed as 0.
    EXPECT_EQ(e.toString(), u"[Event type=\"change\" bubbles=true cancelable=false eventPhase=0]");
    MouseEvent m(MouseEvent::CLICK, true, false, 1.5, 2);
    // Only parts of the text are matched here: the class name with the type, and a coordinate
    // written as 1.5 without trailing zeros.
    EXPECT_NE(m.toString().find(u"[MouseEvent type=\"click\""), String::npos);
    EXPECT_NE(m.toString().find(u"localX=1.5"), String::npos);
}

}  // namespace
