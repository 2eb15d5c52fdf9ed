/*
 * Tests a screen's identity, transition choice, one-time init and, above all, its tracking of
 * children by interface. A test registers an interface with a clear and a reset operation, adds
 * children, then calls reset or clear on the screen. The children write into one shared call list,
 * which is compared as a whole, so order and repeats count as well as presence. Registration has
 * to come before addChild, because a child is matched against the interfaces known when it is
 * added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/screens/transitions/Fade.hpp"
#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"
#include "pimora/guiModule/screens/transitions/SweepLeft.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;

// Two child interfaces; a child class may implement either or both.
class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void resetMe() = 0;
    virtual void clearMe() = 0;
};
class IOther {
public:
    virtual ~IOther() = default;
    virtual void poke() = 0;
};

// Shared by every child in these tests and outlives a single test, so SetUp empties it.
std::vector<std::string> g_calls;

// Logs the operation and its own name, for example "reset:a", so one list shows which child was
// called, by what and in which order.
class Child : public platform::Sprite, public IResettable {
public:
    explicit Child(platform::MakeKey makeKey, std::string name) : platform::Sprite(makeKey), m_name(std::move(name)) {}
    void resetMe() override { g_calls.push_back("reset:" + m_name); }
    void clearMe() override { g_calls.push_back("clear:" + m_name); }
    std::string m_name;
};
// Implements both interfaces, which lets one object match two registrations on the same screen.
class BothChild : public Child, public IOther {
public:
    using Child::Child;
    void poke() override { g_calls.push_back("poke:" + m_name); }
};

// A screen the way an app writes one: content built in its own init.
class BuiltScreen : public GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO
    using GuiBasicScreen::GuiBasicScreen;
    // The guard has to come before the count, and GuiBasicScreen::init() has to make initiated()
    // true; otherwise a second call would build again and raise builds to 2.
    void init() override {
        if (initiated()) return;
        ++builds;
        GuiBasicScreen::init();
    }
    int builds = 0;
};
// The last part of this name, BuiltScreen, is what the construction test expects to find in an
// automatic ID.
PLATFORM_DEFINE_CLASS_INFO(BuiltScreen, u"tests.screens::BuiltScreen", &GuiBasicScreen::staticClassInfo())

class GuiBasicScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        g_calls.clear();
    }
    // The defaults give a plain screen without a transition, for tests that only look at children.
    std::shared_ptr<GuiBasicScreen> screen(const String& id = u"s", const String& type = ScreenType::SCREEN,
                                           const TransitionValue& tr = {}) {
        return platform::make<GuiBasicScreen>(id, type, tr);
    }
    std::shared_ptr<Child> child(const std::string& name) { return platform::make<Child>(name); }
};

TEST_F(GuiBasicScreenTest, ConstructionKeepsIdTypeAndTransition) {
    auto s = screen(u"menu", ScreenType::POPUP, u"SWEEP_LEFT");
    EXPECT_EQ(s->id(), u"menu");
    EXPECT_EQ(s->type(), u"POPUP");
    EXPECT_TRUE(std::dynamic_pointer_cast<SweepLeft>(s->transition()));
    EXPECT_FALSE(s->initiated());
    EXPECT_FALSE(s->enableMonetization());
    // No test against ScreenType: any text is kept.
    EXPECT_EQ(screen(u"x", u"ODD")->type(), u"ODD");
    // An automatic ID names the most derived class.
    auto built = platform::make<BuiltScreen>();
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows "GComp_BuiltScreen_" is left open.
    EXPECT_EQ(built->id().rfind(u"GComp_BuiltScreen_", 0), 0u);
}

TEST_F(GuiBasicScreenTest, NoTransitionForNoneOrUnknownNamesAndTheTemporaryOneWins) {
    // Names are matched with their case: "fade" gives no transition here, while "FADE" creates one
    // below.
    for (const char16_t* name : {u"NONE", u"", u"WIPE", u"fade"}) EXPECT_EQ(screen(u"a", u"SCREEN", name)->transition(), nullptr);
    auto s = screen(u"b", ScreenType::SCREEN, u"NONE");
    auto fade = ITransitionFactory::transition(u"FADE");
    s->setTempTransition(fade);
    EXPECT_EQ(s->transition(), fade);
    // Taking the temporary transition away uncovers the screen's own one again, which is none for
    // this screen.
    s->setTempTransition(nullptr);
    EXPECT_EQ(s->transition(), nullptr);
    auto own = std::make_shared<SweepLeft>();
    auto withOwn = screen(u"c", ScreenType::SCREEN, own);
    EXPECT_EQ(withOwn->transition(), own);
    withOwn->setTempTransition(fade);
    EXPECT_EQ(withOwn->transition(), fade);
}

TEST_F(GuiBasicScreenTest, InitRunsOnceEvenWhenCalledAhead) {
    auto s = platform::make<BuiltScreen>(u"b");
    s->init();
    s->init();
    EXPECT_TRUE(s->initiated());
    EXPECT_EQ(s->builds, 1);
}

TEST_F(GuiBasicScreenTest, ResetAndClearCallTheRegisteredOperationsOnTrackedChildren) {
    auto s = screen();
    auto early = child("early");
    s->addChild(early);  // before the interface: never tracked
    s->submitInterface<IResettable>(&IResettable::clearMe, &IResettable::resetMe);
    auto a = child("a");
    auto b = child("b");
    s->addChild(a);
    // b goes to the bottom of the display list, yet it is still called after a: calls follow the
    // order of adding, not the order of display.
    s->addChildAt(b, 0);
    s->addChild(platform::make<platform::Sprite>());  // not an IResettable
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:a", "reset:b"}));
    g_calls.clear();
    s->clear();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clear:a", "clear:b"}));
    // Of the four children added only a and b count: one came too early and one lacks the
    // interface.
    EXPECT_EQ(s->trackedCount<IResettable>(), 2u);
}

TEST_F(GuiBasicScreenTest, AnEmptyOperationCallsNothing) {
    auto s = screen();
    // The first argument is the operation for clear(), the second the one for reset(). A null in
    // either place makes that pass skip the interface, but the child is still tracked for the
    // other.
    s->submitInterface<IResettable>(&IResettable::clearMe, nullptr);
    s->addChild(child("a"));
    s->reset();
    EXPECT_TRUE(g_calls.empty());
    s->clear();
    EXPECT_EQ(g_calls, std::vector<std::string>{"clear:a"});
}

TEST_F(GuiBasicScreenTest, SubmittingAnInterfaceTwiceRaisesAndKeepsTheFirst) {
    auto s = screen();
    s->submitInterface<IResettable>(nullptr, &IResettable::resetMe);
    try {
        // Had this second registration replaced the first, the two passes below would log
        // "clear:a" twice. The expected single "reset:a" shows that the first pair, with its empty
        // clear operation, is still in force.
        s->submitInterface<IResettable>(&IResettable::clearMe, &IResettable::clearMe);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message, u"cant submit interface more than once");
        EXPECT_EQ(e.name, u"Error");
    }
    s->addChild(child("a"));
    s->reset();
    s->clear();
    EXPECT_EQ(g_calls, std::vector<std::string>{"reset:a"});
}

TEST_F(GuiBasicScreenTest, EveryRemovalUntracks) {
    auto s = screen();
    s->submitInterface<IResettable>(nullptr, &IResettable::resetMe);
    auto a = child("a"), b = child("b"), c = child("c"), d = child("d");
    for (const auto& x : {a, b, c, d}) s->addChild(x);
    s->removeChild(a);
    // With a gone, b has moved down to index 0. Removal by object and by index must both keep the
    // tracking list in step.
    s->removeChildAt(0);  // b
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:c", "reset:d"}));
    g_calls.clear();
    s->removeChildren();
    s->reset();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(s->trackedCount<IResettable>(), 0u);
}

TEST_F(GuiBasicScreenTest, RemovingARangeUntracksOnlyWhatLeft) {
    auto s = screen();
    s->submitInterface<IResettable>(nullptr, &IResettable::resetMe);
    auto a = child("a"), b = child("b"), c = child("c");
    for (const auto& x : {a, b, c}) s->addChild(x);
    // Both ends of the range are included, so 1 to 1 takes out just b.
    s->removeChildren(1, 1);
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:a", "reset:c"}));
}

TEST_F(GuiBasicScreenTest, AChildAddedTwiceIsCalledTwiceAndOneRemovalLeavesOneEntry) {
    auto s = screen();
    s->submitInterface<IResettable>(nullptr, &IResettable::resetMe);
    auto a = child("a");
    s->addChild(a);
    // The display list moves the child and still holds it once, but the tracking list gains a
    // second entry, so one reset calls it twice.
    s->addChild(a);  // to the top again
    EXPECT_EQ(s->numChildren(), 1);
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:a", "reset:a"}));
    g_calls.clear();
    // Only one of the two entries goes, so a is still called by the next reset although it is no
    // longer a child of the screen.
    s->removeChild(a);
    s->reset();
    EXPECT_EQ(g_calls, std::vector<std::string>{"reset:a"});
    EXPECT_EQ(s->trackedCount<IResettable>(), 1u);
}

TEST_F(GuiBasicScreenTest, AChildOfTwoInterfacesIsListedUnderBothAndRecordedUnderTheLast) {
    auto s = screen();
    s->submitInterface<IResettable>(nullptr, &IResettable::resetMe);
    s->submitInterface<IOther>(nullptr, &IOther::poke);
    auto both = platform::make<BothChild>("x");
    // The child enters both lists, and reset calls it once for each interface, in the order they
    // were submitted.
    s->addChild(both);
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:x", "poke:x"}));
    // The removal looks only under the interface recorded last, IOther, so that count drops to 0
    // while the IResettable entry stays.
    s->removeChild(both);
    EXPECT_EQ(s->trackedCount<IResettable>(), 1u);
    EXPECT_EQ(s->trackedCount<IOther>(), 0u);
}

TEST_F(GuiBasicScreenTest, AnOperationMayChangeTheChildrenWhileTheListIsWalked) {
    auto s = screen();
    s->submitInterface<IResettable>(nullptr, &IResettable::resetMe);
    // The first child's reset removes the second; the pass goes over the list as it was.
    struct Remover : Child {
        using Child::Child;
        // Weak, because the screen holds this child while it is on the list; a shared pointer back
        // would make the two keep each other alive.
        std::weak_ptr<GuiBasicScreen> screen;
        platform::DisplayObjectPtr victim;
        void resetMe() override {
            Child::resetMe();
            auto sc = screen.lock();
            // The parent test matters on the second reset, when the victim has already left and
            // must not be removed again.
            if (sc && victim->parent() == sc.get()) sc->removeChild(victim);
        }
    };
    auto r = platform::make<Remover>("r");
    auto a = child("a");
    r->screen = s;
    r->victim = a;
    s->addChild(r);
    s->addChild(a);
    // The first pass still reaches a, although r has just removed it; the second pass finds only
    // r.
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:r", "reset:a"}));
    g_calls.clear();
    s->reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset:r"}));
}

TEST_F(GuiBasicScreenTest, DestroyRemovesChildrenForgetsTheRegistryAndTheTransition) {
    auto s = screen(u"d", ScreenType::SCREEN, u"FADE");
    s->submitInterface<IResettable>(&IResettable::clearMe, &IResettable::resetMe);
    auto a = child("a");
    s->addChild(a);
    // The call list stays empty to the end of this test, so destroy itself runs neither the clear
    // nor the reset operation on the children it removes.
    s->destroy();
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(s->transition(), nullptr);
    // This child implements IResettable, but no interface is registered any more, so it is not
    // tracked and both passes stay silent.
    s->addChild(child("late"));
    s->reset();
    s->clear();
    EXPECT_TRUE(g_calls.empty());
    // The interface can be registered again afterwards.
    EXPECT_NO_THROW(s->submitInterface<IResettable>(nullptr, &IResettable::resetMe));
}

TEST_F(GuiBasicScreenTest, ScreenEventCarriesTheScreenIdOrNone) {
    auto s = screen();
    std::vector<std::optional<String>> seen;
    s->addEventListener(ScreenEvent::SCREEN_CHANGE, [&](platform::Event& e) {
        seen.push_back(static_cast<ScreenEvent&>(e).ScreenID);
    });
    // The type is spelled out here and taken from the constant in the next event. Both must reach
    // the same listener, so the constant's text is pinned as well.
    s->dispatchEvent(std::make_shared<ScreenEvent>(u"ScreenEvent.SCREEN_CHANGE", String(u"menu")));
    s->dispatchEvent(std::make_shared<ScreenEvent>(ScreenEvent::SCREEN_CHANGE, std::nullopt));
    // Stops the test here when an event was missed, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], String(u"menu"));
    EXPECT_EQ(seen[1], std::nullopt);
    // clone returns the base event type, hence the cast. The copy must carry the screen ID and the
    // bubbling flag, not just the event type.
    auto copy = std::static_pointer_cast<ScreenEvent>(ScreenEvent(ScreenEvent::SCREEN_CHANGE, String(u"x"), true).clone());
    EXPECT_EQ(copy->ScreenID, String(u"x"));
    EXPECT_TRUE(copy->bubbles());
}

// These are static values shared by the whole program, so the test relies on the fixture putting
// them back after tests that change them.
TEST_F(GuiBasicScreenTest, SettingsHoldTheirDefaults) {
    EXPECT_EQ(ScreensSettings::LOADING_ALPHA, 0.5);
    EXPECT_EQ(ScreensSettings::LOADING_FADE_COLOR, 0u);
    EXPECT_EQ(ScreensSettings::TRANSITION_TIME, 0.3);
    EXPECT_EQ(ScreensSettings::SCREEN_BUILD_DELAY, 200);
    EXPECT_EQ(ScreensSettings::TRANSITION_EASE, &Cubic::easeInOut);
}

}  // namespace
}  // namespace screenstest
