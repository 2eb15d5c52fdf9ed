// The app lifecycle keeper: back key and deactivation turned into the configured behaviour,
// with vetoes, callbacks and the listener wiring.
#include <gtest/gtest.h>

#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/events/Keyboard.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/boot/TestScreen.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

// A, B and C are visited in turn, so a test begins on C with A and B behind it in the history. One
// step back therefore lands on B, and a second, unwanted one would show as A.
class AppChiefTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        sm = ScreenManager::InstancePtr();
        stage().addChild(sm);
        for (const char16_t* id : {u"A", u"B", u"C"})
            sm->submitScreen(platform::make<TestScreen>(id, u"SCREEN", TransitionValue(), 0x334455));
        for (const char16_t* id : {u"A", u"B", u"C"}) {
            sm->gotoScreen(id);
            advance(300);
        }
    }
    // The back key as the window gives it; true when the platform's default (leaving) ran.
    bool pressBack() { return input().back(); }
    // Focus is given first so that losing it is a real change, even when an earlier call has left
    // the window without focus.
    void deactivate() {
        input().windowFocus(true);
        input().windowFocus(false);
    }
    std::shared_ptr<ScreenManager> sm;
    // Callbacks append their names here, so one comparison checks which ran, how often and in what
    // order.
    std::vector<std::string> calls;
};

TEST_F(AppChiefTest, ConfigStoresBehavioursAndEmptyOnesMeanIgnore) {
    auto conf = AppChiefConfig::create(u"", u"");
    EXPECT_EQ(conf->onBackBehaviour, u"ignore");
    EXPECT_EQ(conf->onDeactivateBehaviour, u"ignore");
    // Only empty strings are replaced; an unknown behaviour is stored as given, without
    // validation.
    AppChiefConfig odd(u"sideways", u"appclose");
    EXPECT_EQ(odd.onBackBehaviour, u"sideways");
    EXPECT_EQ(odd.onDeactivateBehaviour, u"appclose");

    AppChief::instance().config(conf);
    EXPECT_FALSE(AppChief::instance().listensToBackKey());
    EXPECT_FALSE(AppChief::instance().listensToDeactivate());
    // With both behaviours ignored and no callbacks there is no listener, so nothing prevents the
    // platform's default, which exits with code 0.
    EXPECT_TRUE(pressBack());  // the back key keeps its default action
    EXPECT_EQ(exits, std::vector<int>({0}));

    // A callback is set first so that destroy() has something to drop.
    conf->onBack = [] {};
    conf->destroy();
    EXPECT_FALSE(conf->onBack);
    EXPECT_EQ(conf->onBackBehaviour, u"ignore");
}

TEST_F(AppChiefTest, TheAppsCaseOnlyCallsItsHandler) {
    // The arguments are the back behaviour, the deactivation behaviour, onDeactivate, onBack, the
    // deactivation veto and the back veto. A callback alone is enough to attach its listener, even
    // under "ignore"; deactivation has neither here and stays unheard.
    AppChief::instance().config(AppChiefConfig::create(u"ignore", u"ignore", nullptr, [&] { calls.push_back("onBack"); }));
    EXPECT_TRUE(AppChief::instance().listensToBackKey());
    EXPECT_FALSE(AppChief::instance().listensToDeactivate());
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(calls, std::vector<std::string>({"onBack"}));
    EXPECT_EQ(sm->currentScreenID(), u"C");
    EXPECT_TRUE(exits.empty());
    // Other keys are not the keeper's.
    input().keyDown(platform::Keyboard::A);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AppChiefTest, ScreenManagerBehaviourGoesBackThenCallsBack) {
    // The callback records the current screen to show the order: it reads B, so the step back is
    // done before it runs. C also leaves the history.
    AppChief::instance().config(AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER, u"ignore", nullptr, [&] {
        calls.push_back("onBack:" + platform::toUtf8(sm->currentScreenID()));
    }));
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(calls, std::vector<std::string>({"onBack:B"}));
    EXPECT_EQ(sm->history(), std::vector<String>({u"A", u"B"}));
}

// A veto returning false stops both the step back and onBack, yet the key still counts as handled:
// pressBack() gives false and the app does not exit.
TEST_F(AppChiefTest, AVetoSwallowsTheKeyAfterItsDefaultWasPrevented) {
    auto conf = AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER, u"ignore", nullptr,
                                       [&] { calls.push_back("onBack"); }, nullptr, [&] {
                                           calls.push_back("veto");
                                           return false;
                                       });
    AppChief::instance().config(conf);
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(calls, std::vector<std::string>({"veto"}));
    EXPECT_EQ(sm->currentScreenID(), u"C");
    EXPECT_TRUE(exits.empty());
    // The configuration is read at each event.
    conf->onBackException = nullptr;
    // The keeper works from the same configuration object the test holds, so clearing the veto
    // takes effect without another call to config().
    pressBack();
    EXPECT_EQ(calls, std::vector<std::string>({"veto", "onBack"}));
    EXPECT_EQ(sm->currentScreenID(), u"B");
}

TEST_F(AppChiefTest, AppCloseExitsAndStillCallsBack) {
    AppChief::instance().config(AppChiefConfig::create(AppChiefConfig::APP_CLOSE, AppChiefConfig::APP_CLOSE,
                                                       [&] { calls.push_back("onDeactivate"); },
                                                       [&] { calls.push_back("onBack"); }));
    pressBack();
    // A single 0 means only one exit was asked for; had the platform's default run as well, there
    // would be two. Exits are recorded rather than carried out, which lets the callback be checked
    // afterwards.
    EXPECT_EQ(exits, std::vector<int>({0}));
    EXPECT_EQ(calls, std::vector<std::string>({"onBack"}));
    deactivate();
    EXPECT_EQ(exits, std::vector<int>({0, 0}));
    EXPECT_EQ(calls, std::vector<std::string>({"onBack", "onDeactivate"}));
}

TEST_F(AppChiefTest, DeactivationWithScreenManagerOnlyCallsBackAndCanBeVetoed) {
    bool allow = true;
    // The veto captures allow by reference, so changing the variable later switches the answer
    // without configuring again.
    AppChief::instance().config(AppChiefConfig::create(u"ignore", AppChiefConfig::SCREEN_MANAGER,
                                                       [&] { calls.push_back("onDeactivate"); }, nullptr,
                                                       [&] { return allow; }));
    EXPECT_TRUE(AppChief::instance().listensToDeactivate());
    EXPECT_FALSE(AppChief::instance().listensToBackKey());
    deactivate();
    EXPECT_EQ(calls, std::vector<std::string>({"onDeactivate"}));
    // Unlike the back key, deactivation under SCREEN_MANAGER takes no step back: C stays and only
    // the callback runs.
    EXPECT_EQ(sm->currentScreenID(), u"C");
    allow = false;
    deactivate();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(exits.empty());
}

TEST_F(AppChiefTest, AnUnknownBehaviourOnlyPreventsTheDefault) {
    AppChief::instance().config(AppChiefConfig::create(u"sideways"));
    // Any behaviour other than "ignore" attaches the listener, and the listener prevents the
    // default before the behaviour is looked at. An unknown one then matches no action, so the key
    // does nothing.
    EXPECT_TRUE(AppChief::instance().listensToBackKey());
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(sm->currentScreenID(), u"C");
    EXPECT_TRUE(exits.empty());
}

TEST_F(AppChiefTest, ConfigWithoutArgumentsRemovesBothListeners) {
    AppChief::instance().config(AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER, AppChiefConfig::APP_CLOSE));
    // Configuring twice must replace the first listener. If both stayed, one press would go from C
    // past B to A.
    AppChief::instance().config(AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER, AppChiefConfig::APP_CLOSE));
    pressBack();
    EXPECT_EQ(sm->currentScreenID(), u"B");  // one listener, one step
    AppChief::instance().config();
    EXPECT_FALSE(AppChief::instance().listensToBackKey());
    EXPECT_EQ(AppChief::instance().configuration()->onBackBehaviour, u"ignore");
    // APP_CLOSE was set for deactivation before, so a leftover listener would add an exit here.
    // The back key comes last because its default action exits too and would spoil the check for
    // no exits.
    deactivate();
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(pressBack());
}

TEST_F(AppChiefTest, DestroyForgetsTheKeeper) {
    AppChief& first = AppChief::instance();
    // The test keeps its own pointer to the configuration, so it can still look at onBack after
    // the keeper has destroyed it.
    auto conf = AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER, u"ignore", nullptr, [&] { calls.push_back("x"); });
    first.config(conf);
    first.destroy();
    EXPECT_FALSE(conf->onBack);  // the configuration was destroyed
    EXPECT_TRUE(pressBack());
    EXPECT_TRUE(calls.empty());
    // Asking again after destroy() gives a keeper with the default configuration, with nothing
    // carried over from the first.
    AppChief& second = AppChief::instance();
    EXPECT_FALSE(second.listensToBackKey());
    EXPECT_EQ(second.configuration()->onBackBehaviour, u"ignore");
}

TEST_F(AppChiefTest, AKeeperMadeBeforeTheStageNeverListens) {
    auto stage = GuiModuleSettings::STAGE_REF();
    GuiModuleSettings::setSTAGE_REF(nullptr);
    // Called only to create the keeper while there is no stage. The stage is put back before
    // config(), which shows that a later configuration does not attach the listeners either: the
    // back key keeps its default and C stays.
    AppChief::instance();
    GuiModuleSettings::setSTAGE_REF(stage);
    AppChief::instance().config(AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER));
    EXPECT_FALSE(AppChief::instance().listensToBackKey());
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(sm->currentScreenID(), u"C");
}

}  // namespace
}  // namespace boottest
