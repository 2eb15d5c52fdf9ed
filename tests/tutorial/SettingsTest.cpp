// The module front and its settings: the `tutorialSettings` section with its keys and value
// rules, init, the layers, the GUI mouse hand-off and the misuse of startTutorial.
#include <gtest/gtest.h>

#include <functional>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "platform/core/Error.hpp"
#include "tests/tutorial/TutorialFixture.hpp"

namespace tutorialtest {
namespace {

using namespace pimora;
using platform::String;
using S = TutorialSettings;
using W = TutorialWindow;

class SettingsTest : public TutorialFixture {};

String property(const String& name, const String& value) {
    return u"<property name='" + name + u"' value='" + value + u"'/>";
}

TEST_F(SettingsTest, EveryKeyIsConvertedStoredAndLogged) {
    // One row per key: the text given, a check of the stored value and the message expected in the
    // log.
    struct Case {
        const char16_t* key;
        const char16_t* value;
        // A function, not a value, because the table is built before init has stored anything.
        std::function<bool()> stored;
        const char16_t* logged;
    };
    // Flags compare case-sensitively and fall to different sides: TRUE leaves enableQuitTutorial
    // false, while False leaves typeText on. Numbers that cannot be read become 0, and -1 wraps to
    // 4294967295 where the setting is unsigned. Some messages repeat the given text and others the
    // converted value, so 0x102030 is logged as 1056816 but 0xeeeeee as written.
    const std::vector<Case> cases = {
        {u"fontName", u"_Gilb", [] { return S::TEXT_FONT == u"_Gilb"; }, u"Default font set to:_Gilb"},
        {u"fontSize", u"32", [] { return S::TEXT_SIZE == 32; }, u"Default font size set to:32"},
        {u"fontColor", u"0xeeeeee", [] { return S::TEXT_COLOR == 0xEEEEEE; }, u"Default font color set to:0xeeeeee"},
        {u"tutorialWindowAsset", u"pop-up", [] { return S::TUTORIAL_WINDOW_ASSET == u"pop-up"; },
         u"tutorialWindowAsset set to:pop-up"},
        {u"enableQuitTutorial", u"TRUE", [] { return !S::ENABLE_QUIT_TUTORIAL; }, u"enableQuitTutorial set to:false"},
        {u"tutorialCursorAsset", u"TutorialCursor", [] { return S::TUTORIAL_CURSOR_ASSET == u"TutorialCursor"; },
         u"tutorialCursorAsset set to:TutorialCursor"},
        {u"glowColor", u"0x11CCCC", [] { return S::GLOW_COLOR == 0x11CCCC; }, u"Glow color set to:0x11CCCC"},
        {u"glowQuality", u"HIGH", [] { return S::GLOW_QUALITY == 1; }, u"Glow quality set to:HIGH"},
        {u"enableAudio", u"true", [] { return S::MUSIC_ON(); }, u"Use sound FX set to:true"},
        {u"typeText", u"False", [] { return S::USE_TYPE_WRITER_EFFECT; }, u"Use typewriter FX set to:False"},
        {u"windowWidth", u"abc", [] { return W::WINDOW_WIDTH == 0; }, u"windowWidth set to:0"},
        {u"windowColor", u"0x102030", [] { return W::WINDOW_COLOR == 0x102030; }, u"windowColor set to:1056816"},
        {u"windowOutlineThickness", u"-1", [] { return W::WINDOW_OUTLINE_THICKNESS == 4294967295u; },
         u"windowOutlineThickness set to:4294967295"},
        {u"closeAssetDisplaceX", u"-30", [] { return W::CLOSE_ASSET_X_DISPLACEMENT == -30; },
         u"closeAssetDisplaceX set to:-30"},
        {u"loggerTraceLevel", u"INFO", [] { return PimoraTutorialModule::logger()->traceLevel() == u"INFO"; },
         u"Logger.TraceLevel set to:INFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.key));
        // Settings are static and would carry over from the previous row. The trace is emptied
        // too, so the counts below belong to one row alone.
        PimoraTutorialModule::resetForTests();
        traced.clear();
        // Any element name counts; names not listed and elements without a name are skipped.
        initModule(u"<tutorialSettings><setting name='" + String(c.key) + u"' value='" + c.value +
                   u"'/><property name='unknown' value='1'/><property value='2'/></tutorialSettings>");
        EXPECT_TRUE(c.stored());
        // The leading separator ties the match to the start of the message, so a longer message
        // that merely contains the text does not count.
        EXPECT_EQ(tracedCount(u" : " + String(c.logged)), 1u);
        // Exactly one such line in total shows that the unknown name and the nameless element
        // stored and logged nothing.
        EXPECT_EQ(tracedCount(u"set to:"), 1u);
    }
    // The trace was emptied for each row, so these counts cover the last init only.
    EXPECT_EQ(tracedCount(u"******************************************** Started parsing Tutorial Module XML "
                          u"********************************************"),
              1u);
    EXPECT_EQ(tracedCount(u"Parsing settings XML done."), 1u);
    EXPECT_EQ(tracedCount(u"Completed parsing tutorial module settings. ready to use."), 1u);
}

TEST_F(SettingsTest, InitWithoutSectionCallsBackAtOnceAndKeepsTheInitialValues) {
    int called = 0;
    // Without a settings section the callback runs before init returns, so no time has to be
    // advanced.
    PimoraTutorialModule::init(stagePtr(), [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(PimoraTutorialModule::IsInitiated());
    EXPECT_EQ(S::STAGE_REF, stagePtr());
    EXPECT_EQ(S::TEXT_SIZE, 30u);
    EXPECT_EQ(S::TEXT_COLOR, 0x222222u);
    EXPECT_TRUE(S::USE_TYPE_WRITER_EFFECT);
    EXPECT_EQ(W::WINDOW_HEIGHT, 400u);
    EXPECT_EQ(tracedCount(u"Started parsing"), 0u);

    // Both arguments are checked even though the module is already initiated at this point.
    EXPECT_EQ(thrown([] { PimoraTutorialModule::init(nullptr, [] {}); }),
              u"stage reference was null. Pimora must have a stage reference!");
    EXPECT_EQ(thrown([this] { PimoraTutorialModule::init(stagePtr(), nullptr); }),
              u"onComplete method is null. Pimora must have a on complete method reference!");
}

TEST_F(SettingsTest, StartTutorialRefusesMisuseBeforeAnythingStarts) {
    const auto doc = xml(u"<T/>");
    // Only the first 63 characters, the length of the expected text, are compared, so whatever
    // follows them is left open. This case must come before initModule.
    EXPECT_EQ(thrown([&] { PimoraTutorialModule::startTutorial(u"", nullptr, doc); }).substr(0, 63),
              u"TutorialModule was not initialized! it will not work currectly.");
    initModule();
    // Neither source is given here, and both are given in the next call; exactly one is accepted.
    EXPECT_EQ(thrown([] { PimoraTutorialModule::startTutorial(u""); }),
              u"tutorialXMLLocation or XML object must be provided!");
    EXPECT_EQ(thrown([&] { PimoraTutorialModule::startTutorial(u"t.xml", nullptr, doc); }),
              u"Specify either tutorialXMLLocation or XML object in the 'PimoraTutorialModule.startTutorial()' method");
    // A refusal must come before any side effect: no event has been recorded and the GUI mouse is
    // still on.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
}

TEST_F(SettingsTest, LayersStackOnTopAndDisposeUnregistersThem) {
    initModule();
    const auto effects = S::TutorialLayer();
    const auto window = S::TutorialWindowLayer();
    // This sprite now covers both layers, which gives the next call something to correct.
    stage().addChild(platform::make<platform::Sprite>());
    // Asking for the layer returns the same object but also moves both layers back to the top, the
    // window layer above the effects layer.
    EXPECT_EQ(S::TutorialLayer(), effects);  // lifts both again
    const int n = stage().numChildren();
    EXPECT_EQ(stage().getChildAt(n - 1), window);
    EXPECT_EQ(stage().getChildAt(n - 2), effects);
    // The GUI module hides registered layers (window first, effects second) for snapshots.
    GuiModuleSettings::disableTutorialLayer();
    EXPECT_FALSE(window->visible());
    EXPECT_FALSE(effects->visible());
    // Gives the effects layer a child, so that the emptying by DISPOSE can be seen.
    effects->addChild(platform::make<platform::Sprite>());

    S::DISPOSE();
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(effects->parent(), nullptr);
    EXPECT_EQ(window->parent(), nullptr);
    // After DISPOSE the getter builds a new layer, which does not inherit the hidden state of the
    // old one.
    const auto fresh = S::TutorialLayer();
    EXPECT_NE(fresh, effects);
    EXPECT_TRUE(fresh->visible());
    // The new layer can be hidden only if it was registered in its turn. As registration goes by
    // order, entries left from before DISPOSE would upset it.
    GuiModuleSettings::disableTutorialLayer();
    EXPECT_FALSE(fresh->visible());
}

TEST_F(SettingsTest, TheMouseSwitchActsOnlyThroughTheGuiModuleClass) {
    // Calls init directly, because initModule would also hand over the GUI module's class and hide
    // the case under test.
    PimoraTutorialModule::init(stagePtr(), [] {});
    // With no class handed over the switch does nothing, so the GUI setting stays on.
    S::ENABLE_MOUSE(false);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
    // A class is now present but is the wrong one, so its identity must be checked and not just
    // that it is set.
    PimoraTutorialModule::guiModule(&S::staticClassInfo());  // some other class
    S::ENABLE_MOUSE(false);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
    PimoraTutorialModule::guiModule(&PimoraGuiModule::staticClassInfo());
    S::ENABLE_MOUSE(false);
    EXPECT_FALSE(GuiModuleSettings::ENABLE_MOUSE);
    // Switches the static setting back on and shows that the hand-over works in both directions.
    S::ENABLE_MOUSE(true);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
}

}  // namespace
}  // namespace tutorialtest
