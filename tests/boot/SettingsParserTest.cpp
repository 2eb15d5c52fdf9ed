// The guiSettings parser: the key table with its value rules and log lines, the scaling factor,
// the fixed lines and the analytics start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/toolTip/TooltipFactory.hpp"
#include "pimora/guiModule/parsers/SettingsParser.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/streamingData/ImageDownloader.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/XmlDocument.hpp"
#include "tests/boot/BootFixture.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;
using S = GuiModuleSettings;

platform::XmlElement section(const std::string& children) {
    return platform::XmlDocument::parse(std::string_view("<guiSettings>" + children + "</guiSettings>")).root();
}

// The type of the setting picks the overload, and the text comes out in the form the log lines
// use, so one comparison serves fields of different types.
String txt(bool v) { return v ? u"true" : u"false"; }
String txt(double v) { return platform::Number::toString(v); }
// A double holds every 32-bit integer exactly, so even 4294967295 is converted without rounding.
String txt(uint32_t v) { return platform::Number::toString(double(v)); }
String txt(int32_t v) { return platform::Number::toString(double(v)); }

// Works on static settings: parse() clears the trace but puts no setting back, so a test that
// needs a known start has to arrange it with initGui() or uninitiate().
class SettingsParserTest : public BootFixture {
protected:
    // Parses the children and returns whether the callback came.
    bool parse(const std::string& children) {
        // Line counts after this call then speak of this parse alone, even when one test parses
        // several times.
        traced.clear();
        bool called = false;
        // The callback writes to a local through a reference and the flag is read right after the
        // call, so the parser has to call back before it returns.
        SettingsParser::SettingsParse(section(children), [&] { called = true; });
        return called;
    }
    // The separator in front ties the text to the beginning of a message, so a key that merely
    // ends in the same words does not count.
    bool logged(const String& line) const { return tracedCount(u" : " + line) > 0; }
};

// Parses each row as a section of its own, then compares the stored value, the log lines and the
// absence of the unknown-key warning. The names met on the way are gathered and held against the
// parser's own key list at the end.
TEST_F(SettingsParserTest, KeyTableRulesTargetsAndLines) {
    struct Case {
        std::string xml;                  // the setting element
        // A function and not a value, because the target has to be read after the parse, not while
        // the table is being built.
        std::function<String()> stored;   // the target as text
        String expected;
        // An empty list checks nothing about the log; it does not claim that the parser was
        // silent.
        std::vector<String> lines;        // info lines expected (after " : ")
    };
    // Switches follow two rules: enableToolTips is on only for the exact text "true", so "True"
    // gives false, while autoScale_x_y_positions is off only for "false", so "no" or no value
    // gives true. Unsigned targets drop the fraction (750.9 gives 750), wrap negatives (-1 gives
    // 4294967295) and turn text into 0, whereas a double target keeps NaN. The line normally shows
    // the stored value, but maxImagesDownloadedSimultaniously logs -1 while 4294967295 is stored.
    const std::vector<Case> cases = {
        {R"(<property name="loggerTraceLevel" value="INFO"/>)", [] { return PimoraGuiModule::logger()->traceLevel(); },
         u"INFO", {u"Logger.TraceLevel set to:INFO"}},
        {R"(<property name="loggerExceptionLevel" value="WARN"/>)",
         [] { return PimoraGuiModule::logger()->exceptionLevel(); }, u"WARN", {u"Logger.ExceptionLevel set to:WARN"}},
        {R"(<property name="enableToolTips" value="true"/>)", [] { return txt(S::ENABLE_TOOL_TIPS); }, u"true",
         {u"enableToolTips set to:true"}},
        {R"(<property name="enableToolTips" value="True"/>)", [] { return txt(S::ENABLE_TOOL_TIPS); }, u"false",
         {u"enableToolTips set to:false"}},
        {R"(<property name="enableToolTips"/>)", [] { return txt(S::ENABLE_TOOL_TIPS); }, u"false", {}},
        {R"(<property name="autoScale_x_y_positions" value="false"/>)", [] { return txt(S::AUTOSCALE_XY); }, u"false",
         {u"autoScale_x_y_positions set to:false"}},
        {R"(<property name="autoScale_x_y_positions" value="no"/>)", [] { return txt(S::AUTOSCALE_XY); }, u"true", {}},
        {R"(<property name="autoScale_x_y_positions"/>)", [] { return txt(S::AUTOSCALE_XY); }, u"true", {}},
        {R"(<property name="autoScaleComponnentsDimentions" value="false"/>)",
         [] { return txt(S::AUTOSCALE_COMPONENTS_DIMENTIONS); }, u"false", {u"autoScaleComponnentsDimentions set to:false"}},
        {R"(<property name="screenTransitionTime" value=" 0.5 "/>)", [] { return txt(ScreensSettings::TRANSITION_TIME); },
         u"0.5", {u"screenTransitionTime set to:0.5"}},
        {R"(<property name="screenTransitionTime" value="slow"/>)", [] { return txt(ScreensSettings::TRANSITION_TIME); },
         u"NaN", {u"screenTransitionTime set to:NaN"}},
        {R"(<property name="GoogleAnalyticsDebugMode" value="false"/>)", [] { return txt(S::GOOGLE_ANALYTICS_DEBUG); },
         u"false", {u"GoogleAnalyticsDebugMode set to:false"}},
        {R"(<property name="googleAnalyticsOn" value="yes"/>)", [] { return txt(S::GOOGLE_ANALYTICS_ON); }, u"true",
         {u"googleAnalyticsOn set to:true"}},
        {R"(<property name="keepTrackOfButtons" value="false"/>)", [] { return txt(S::GOOGLE_ANALYTICS_TRACK_BUTTONS); },
         u"false", {u"keepTrackOfButtons set to:false"}},
        {R"(<property name="googleAnalyticsID" value="UA-XYZ-1"/>)", [] { return S::GOOGLE_ANALYTICS_ID; }, u"UA-XYZ-1",
         {}},
        {R"(<property name="pimoraAnalyticsID" value="tok-123"/>)", [] { return S::PIMORA_ANALYTICS_ID; }, u"tok-123", {}},
        {R"(<property name="pimoraAnalyticsOn" value="true"/>)", [] { return txt(S::PIMORA_ANALYTICS_ON); }, u"true",
         {u"pimoraAnalyticsOn set to:true"}},
        {R"(<property name="pimoraAnalyticsDebug" value="false"/>)", [] { return txt(S::PIMORA_ANALYTICS_DEBUG); },
         u"false", {u"pimoraAnalyticsDebug set to:false"}},
        {R"(<property name="toolTipsDelayInMillisecs" value="200"/>)", [] { return txt(S::TOOLTIPS_DELAY); }, u"200",
         {u"toolTipsDelayInMillisecs set to:200"}},
        {R"(<property name="stageTargetWidth" value="750.9"/>)", [] { return txt(S::STAGE_TARGET_WIDTH); }, u"750",
         {u"stageTargetWidth set to:750"}},
        {R"(<property name="stageTargetWidth" value="-1"/>)", [] { return txt(S::STAGE_TARGET_WIDTH); }, u"4294967295",
         {u"stageTargetWidth set to:4294967295"}},
        {R"(<property name="stageTargetHeight" value="1334"/>)", [] { return txt(S::STAGE_TARGET_HEIGHT); }, u"1334",
         {u"stageTargetHeight set to:1334"}},
        {R"(<property name="defFontName" value="Scada"/>)", [] { return S::TEXT_FONT; }, u"Scada",
         {u"defFontName set to:Scada"}},
        {R"(<property name="defFontSize" value="35"/>)", [] { return txt(S::TEXT_SIZE); }, u"35",
         {u"defFontSize set to:35"}},
        {R"(<setting name="defFontSize" value="40"/>)", [] { return txt(S::TEXT_SIZE); }, u"40",
         {u"defFontSize set to:40"}},
        {R"(<property name="defFontColor" value="0x0000000"/>)", [] { return txt(S::TEXT_COLOR); }, u"0",
         {u"defFontColor set to:0"}},
        {R"(<property name="keepTrackOfComponnents" value="false"/>)", [] { return txt(S::KEEP_TRACK_OF_COMPONNENTS); },
         u"false", {u"keepTrackOfComponnents set to:false"}},
        {R"(<property name="useMemoryTracker" value="true"/>)", [] { return txt(S::USE_MEMORY_TRACKER); }, u"true",
         {u"useMemoryTracker set to:true"}},
        {R"(<property name="spriteSheets" def_x_padding="3" def_y_padding="-2"/>)",
         [] { return txt(S::SPRITE_ATLAS_DEF_X_PADDING) + u"," + txt(S::SPRITE_ATLAS_DEF_Y_PADDING); }, u"3,-2",
         {u"def_x_padding set to:3", u"def_y_padding set to:-2"}},
        {R"(<property name="spriteSheets" def_x_padding="3"/>)",
         [] { return txt(S::SPRITE_ATLAS_DEF_X_PADDING) + u"," + txt(S::SPRITE_ATLAS_DEF_Y_PADDING); }, u"3,0",
         {u"def_y_padding set to:0"}},
        {R"(<property name="useSmoothing" value="false"/>)", [] { return txt(S::USE_SMOOTHING); }, u"false",
         {u"useSmoothing set to:false"}},
        {R"(<property name="draggingProperties" MOUSE_DELTA_MAX_FOR_CLICK="23" MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG="128" MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG="50"/>)",
         [] {
             // Joins the three attributes of the one element into a single text. The row after
             // this one leaves out MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG and expects 0, so an omitted
             // attribute is written as 0 and does not keep the 128 set here.
             return txt(S::MOUSE_DELTA_MAX_FOR_CLICK) + u"," + txt(S::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG) + u"," +
                    txt(S::MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG);
         },
         u"23,128,50",
         {u"MOUSE_DELTA_MAX_FOR_CLICK set to:23", u"MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG set to:128",
          u"MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG set to:50"}},
        {R"(<property name="draggingProperties" MOUSE_DELTA_MAX_FOR_CLICK="30"/>)",
         [] { return txt(S::MOUSE_DELTA_MAX_FOR_CLICK) + u"," + txt(S::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG); }, u"30,0",
         {u"MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG set to:0"}},
        {R"(<property name="maxImagesDownloadedSimultaniously" value="5"/>)",
         [] { return txt(ImageDownloader::MAX_DOWNLOADED_SIMULTANIOUSLY()); }, u"5",
         {u"maxImagesDownloadedSimultaniously set to:5"}},
        {R"(<property name="maxImagesDownloadedSimultaniously" value="-1"/>)",
         [] { return txt(ImageDownloader::MAX_DOWNLOADED_SIMULTANIOUSLY()); }, u"4294967295",
         {u"maxImagesDownloadedSimultaniously set to:-1"}},
        {R"(<property name="toolTipsFontName" value="Scada"/>)", [] { return TooltipFactory::TEXT_FONT; }, u"Scada",
         {u"toolTipsFontName set to:Scada"}},
        {R"(<property name="toolTipsFontSize" value="15"/>)", [] { return txt(TooltipFactory::TEXT_SIZE); }, u"15",
         {u"toolTipsFontSize set to:15"}},
        {R"(<property name="toolTipsFontColor" value="0x0eeeeee"/>)", [] { return txt(TooltipFactory::TEXT_COLOR); },
         u"15658734", {u"toolTipsFontColor set to:15658734"}},
        {R"(<property name="toolTipsBackgroundColor" value="0x0102030"/>)",
         [] { return txt(TooltipFactory::TOOLTIP_BG_COLOR); }, u"1056816", {u"toolTipsBackgroundColor set to:1056816"}},
        {R"(<property name="scrollMinTweenTime" value="0.25"/>)", [] { return txt(S::SCROLLLIST_MIN_TWEEN_TIME); },
         u"0.25", {u"scrollMinTweenTime set to:0.25"}},
        {R"(<property name="scrollMaxTweenTime" value="0.75"/>)", [] { return txt(S::SCROLLLIST_MAX_TWEEN_TIME); },
         u"0.75", {u"scrollMaxTweenTime set to:0.75"}},
        {R"(<property name="scrollbarBarColor" value="0x0cccccc"/>)", [] { return txt(S::SCROLLBAR_BAR_COLOR); },
         u"13421772", {u"scrollbarBarColor set to:13421772"}},
        {R"(<property name="scrollbarShadowColor" value="0x0111111"/>)", [] { return txt(S::SCROLLBAR_SHADOW_COLOR); },
         u"1118481", {u"scrollbarShadowColor set to:1118481"}},
        {R"(<property name="scrollbarOutlineColor" value="16"/>)", [] { return txt(S::SCROLLBAR_OUTLINE_COLOR); }, u"16",
         {u"scrollbarOutlineColor set to:16"}},
        {R"(<property name="scrollbarOutlineInnerColor" value="0x10"/>)",
         [] { return txt(S::SCROLLBAR_OUTLINE_INNER_COLOR); }, u"16", {u"scrollbarOutlineInnerColor set to:16"}},
        {R"(<property name="scrollbarBarAlpha" value="0.5"/>)", [] { return txt(S::SCROLLBAR_BAR_ALPHA); }, u"0.5",
         {u"scrollbarBarAlpha set to:0.5"}},
        {R"(<property name="scrollbarShadowAlpha" value="1e-1"/>)", [] { return txt(S::SCROLLBAR_SHADOW_ALPHA); }, u"0.1",
         {u"scrollbarShadowAlpha set to:0.1"}},
        {R"(<property name="scrollbarOutlineInnerAlpha" value=""/>)",
         [] { return txt(S::SCROLLBAR_OUTLINE_INNER_ALPHA); }, u"0", {u"scrollbarOutlineInnerAlpha set to:0"}},
        {R"(<property name="comboBoxTextSize" value="35"/>)", [] { return txt(S::COMBOBOX_TEXT_SIZE); }, u"35",
         {u"comboBoxTextSize set to:35"}},
        {R"(<property name="comboBoxTextColor" value="0x0000000"/>)", [] { return txt(S::COMBOBOX_TEXT_COLOR); }, u"0",
         {u"comboBoxTextColor set to:0"}},
        {R"(<property name="comboBoxTextFont" value="Scada"/>)", [] { return S::COMBOBOX_TEXT_FONT; }, u"Scada",
         {u"comboBoxTextFont set to:Scada"}},
        {R"(<property name="comboBoxTextFillColor" value="0x0123456"/>)",
         [] { return txt(S::COMBOBOX_TEXT_FILL_COLOR); }, u"1193046", {u"comboBoxTextFillColor set to:1193046"}},
        {R"(<property name="comboBoxTextFillAlpha" value="0.3"/>)", [] { return txt(S::COMBOBOX_TEXT_FILL_ALPHA); },
         u"0.3", {u"comboBoxTextFillAlpha set to:0.3"}},
        {R"(<property name="comboBoxFillColor" value="0x0ffffff"/>)", [] { return txt(S::COMBOBOX_FILL_COLOR); },
         u"16777215", {u"comboBoxFillColor set to:16777215"}},
        {R"(<property name="comboBoxArrowColor" value="0x0778899"/>)", [] { return txt(S::COMBOBOX_ARROW_COLOR); },
         u"7833753", {u"comboBoxArrowColor set to:7833753"}},
        {R"(<property name="comboBoxArrowColor" value="blue"/>)", [] { return txt(S::COMBOBOX_ARROW_COLOR); }, u"0",
         {u"comboBoxArrowColor set to:0"}},
    };
    // A set, since several rows may test the same key with different values.
    std::set<String> covered;
    // Nothing in the loop resets the settings between rows. A row that raised the trace level
    // above INFO could therefore silence the lines that later rows expect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The callback has to come for odd values too, such as "slow" or "blue".
        EXPECT_TRUE(parse(c.xml));
        EXPECT_EQ(c.stored(), c.expected);
        for (const String& line : c.lines) EXPECT_TRUE(logged(line)) << platform::toUtf8(line);
        // Where the expected value equals the default, the comparison above would pass even for a
        // key the parser ignored; the missing warning shows that the key was recognised.
        EXPECT_EQ(tracedCount(u"undefined! ignoring it."), 0u);
        // Reads the name back from the row's own XML, so the coverage check cannot drift away from
        // what was really parsed.
        covered.insert(platform::XmlDocument::parse(std::string_view(c.xml)).root().attribute(u"name"));
    }
    // Every key of the parser is among the cases.
    for (const String& key : SettingsParser::keys()) EXPECT_TRUE(covered.count(key)) << platform::toUtf8(key);
    // The loop above finds a key that has no row; the fixed count also notices a key that has gone
    // from the parser. Adding a key needs a new row and a new number here.
    EXPECT_EQ(SettingsParser::keys().size(), 45u);
}

// An identifier has to reach its setting unchanged while the log mentions only its key.
TEST_F(SettingsParserTest, IdentifiersAreStoredButNeverLogged) {
    parse(R"(<property name="pimoraAnalyticsID" value="secret-token-9"/><property name="googleAnalyticsID" value="UA-secret-7"/>)");
    EXPECT_EQ(S::PIMORA_ANALYTICS_ID, u"secret-token-9");
    EXPECT_EQ(S::GOOGLE_ANALYTICS_ID, u"UA-secret-7");
    // Each key is traced once, which shows that the zero below is not met simply because nothing
    // was logged.
    EXPECT_EQ(tracedCount(u"pimoraAnalyticsID"), 1u);
    EXPECT_EQ(tracedCount(u"googleAnalyticsID"), 1u);
    // Both sample values contain this word, so one count covers the two identifiers.
    EXPECT_EQ(tracedCount(u"secret"), 0u);
}

// Neither element names a known key: the first only resembles pimoraAnalyticsDebug, the second has
// no name at all and is reported as ''. Both are skipped with a warning and the parse goes on to
// its last line.
TEST_F(SettingsParserTest, FixedLinesInOrderAndUnknownKeysWarn) {
    parse(R"(<property name="pimoraAnalyticsDebugMode" value="false"/><property value="x"/>)");
    // The opening line has 44 stars on either side of its text.
    const String stars(44, u'*');
    std::vector<String> lines = guiInfoLines();
    const std::vector<String> expected = {
        stars + u" Started parsing GUI Module XML " + stars,
        u"WARN: value in XML 'pimoraAnalyticsDebugMode' undefined! ignoring it.",
        u"WARN: value in XML '' undefined! ignoring it.",
        u"Parsing settings XML done.",
        u"Setting up stage ratio and assets resize calculators",
        u"completed parsing settings. ready to use.",
    };
    // Stops the test when there are too few lines; otherwise the iterator range below would run
    // past the end of the vector.
    ASSERT_GE(lines.size(), expected.size());
    // Compares only the beginning of the list, in order, so further lines may follow the
    // completion message.
    EXPECT_EQ(std::vector<String>(lines.begin(), lines.begin() + long(expected.size())), expected);
    // The value "false" under the similar name has not leaked into this setting: keys match as a
    // whole, not by their beginning.
    EXPECT_TRUE(S::PIMORA_ANALYTICS_DEBUG);
}

// Elements are applied one by one in document order. That is why 44 replaces 20 with both lines
// logged, and why a new trace level affects the elements after it but not those before.
TEST_F(SettingsParserTest, ALaterOccurrenceWinsAndTheTraceLevelActsAtOnce) {
    parse(R"(<property name="defFontSize" value="20"/><property name="defFontSize" value="44"/>)");
    EXPECT_EQ(S::TEXT_SIZE, 44u);
    EXPECT_TRUE(logged(u"defFontSize set to:20"));
    EXPECT_TRUE(logged(u"defFontSize set to:44"));

    // Info lines stop as soon as the level that drops them is parsed.
    parse(R"(<property name="defFontSize" value="21"/><property name="loggerTraceLevel" value="WARN"/><property name="defFontSize" value="22"/>)");
    EXPECT_TRUE(logged(u"defFontSize set to:21"));
    EXPECT_FALSE(logged(u"defFontSize set to:22"));
    // The level drops the log line, not the setting: 22 is stored although nothing was logged for
    // it.
    EXPECT_EQ(S::TEXT_SIZE, 22u);
    // The closing messages are info lines as well, so they disappear under WARN.
    EXPECT_FALSE(logged(u"Parsing settings XML done."));
}

// The factor is the smaller of stage width / design width and stage height / design height, so the
// whole design fits on the stage.
TEST_F(SettingsParserTest, ScalingFactorIsTheSmallerRatio) {
    struct Case {
        int stageW, stageH;
        std::string design;
        // The expected ratios have a double operand; between integers 1280 / 1334 would be 0.
        double factor;
    };
    // In the first row 720 / 750 is 0.96 and 1280 / 1334 about 0.9595, so the height decides; in
    // the second 720 / 800 = 0.9 beats 1280 / 1280 = 1, so the width does. The third gives no
    // design size and is measured against 800 x 1280: 0.5625 against 0.625. The last puts a
    // portrait design on a landscape stage, where 750 / 1334 is far below 1334 / 750.
    const std::vector<Case> cases = {
        {720, 1280, R"(<p name="stageTargetWidth" value="750"/><p name="stageTargetHeight" value="1334"/>)", 1280.0 / 1334},
        {720, 1280, R"(<p name="stageTargetWidth" value="800"/><p name="stageTargetHeight" value="1280"/>)", 0.9},
        {450, 800, "", std::min(450.0 / 800, 800.0 / 1280)},
        {1334, 750, R"(<p name="stageTargetWidth" value="750"/><p name="stageTargetHeight" value="1334"/>)", 750.0 / 1334},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        // The stage needs its size before the parse, because the factor is worked out there from
        // stage and design together.
        initGui(1.0, c.stageW, c.stageH);
        parse(c.design);
        EXPECT_DOUBLE_EQ(S::SCALING_FACTOR(), c.factor);
    }
}

// A design size that cannot be divided by must not stop the parse: the callback still comes, one
// line reports the problem, and asking for the factor throws instead of returning a number.
TEST_F(SettingsParserTest, ADesignSizeWithoutAUsableFactorLeavesItUnset) {
    // All of these end up as 0 in the unsigned fields. 4294967296 is 2^32 and wraps to 0, just as
    // -1 wraps to 4294967295 in the key table; 1e308 as a double is a multiple of 2^32 and wraps
    // to 0 too.
    const struct {
        const char* width;
        const char* height;
    } cases[] = {{"0", "0"}, {"1e308", "1e308"}, {"4294967296", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height);
        initGui(1.0, 720, 1280);
        EXPECT_TRUE(parse(std::string("<p name=\"stageTargetWidth\" value=\"") + c.width +
                          "\"/><p name=\"stageTargetHeight\" value=\"" + c.height + "\"/>"));
        size_t lines = 0;
        // Adds 1 for each line containing the text, wherever in the line it stands.
        for (const String& line : traced) lines += line.find(u"gives no usable scaling factor") != String::npos;
        EXPECT_EQ(lines, 1u);
        // A caller gets an error here and not an infinite or NaN size that would spread through
        // the layout.
        EXPECT_THROW(S::SCALING_FACTOR(), platform::Error);
    }
}

// A section that is present but empty still runs the whole set-up: the scaling factor is computed,
// dragging runs and the analytics choice is made, all from the defaults.
TEST_F(SettingsParserTest, EmptySectionKeepsDefaultsAndMakesOnlyTheDataProvider) {
    initGui(1.0, 720, 1280);
    // Remembered before the parse, so the check below asks whether the font was left alone and
    // does not depend on its name.
    const String font = S::TEXT_FONT;
    EXPECT_TRUE(parse(""));
    EXPECT_EQ(S::STAGE_TARGET_WIDTH, 800u);
    EXPECT_EQ(S::TEXT_SIZE, 25u);
    EXPECT_EQ(S::TEXT_COLOR, 0xCCCCCCu);
    EXPECT_EQ(S::TEXT_FONT, font);
    EXPECT_EQ(S::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG, 110u);
    EXPECT_DOUBLE_EQ(ScreensSettings::TRANSITION_TIME, 0.3);
    // The default width of 800 on a stage 720 wide gives 720 / 800 = 0.9.
    EXPECT_DOUBLE_EQ(S::SCALING_FACTOR(), 0.9);
    EXPECT_TRUE(DraggingParsers::running());
    // With analytics off there is no engine and pimoraAnalyticsANE() is set instead;
    // AnalyticsStartsWithTheAppStartReport shows the reverse.
    EXPECT_EQ(Analytics::pimoraAnalytics(), nullptr);
    EXPECT_NE(Analytics::pimoraAnalyticsANE(), nullptr);
    EXPECT_FALSE(Analytics::isReady());
}

// A default-made element stands for settings without a guiSettings section. Unlike an empty
// section it skips all the set-up, yet the callback must come, or a start-up waiting for it would
// never go on.
TEST_F(SettingsParserTest, NoSectionOnlyCallsBack) {
    uninitiate();
    bool called = false;
    traced.clear();
    SettingsParser::SettingsParse(platform::XmlElement(), [&] { called = true; });
    EXPECT_TRUE(called);
    // Not even the starred opening line is written.
    EXPECT_TRUE(traced.empty());
    EXPECT_EQ(Analytics::pimoraAnalyticsANE(), nullptr);
    PimoraGuiModule::setInitiated();
    EXPECT_THROW(S::SCALING_FACTOR(), platform::Error);  // still NaN
}

// Follows one start from the settings to the first report: the section is read, the factor
// computed, the engine made, and the report queued with that factor in it.
TEST_F(SettingsParserTest, AnalyticsStartsWithTheAppStartReport) {
    // The module is marked initiated only after the parse, as in the start-up.
    initGui(1.0, 720, 1280, false);
    // Has to be on before the parse, since the report is read back from the cached log afterwards.
    DebugLogger::CACHE_LOG = true;
    // The switch stands before the identifier and the design size, yet the engine has the one and
    // its report the other, so the start has to wait until the whole section is read.
    parse(R"(<p name="pimoraAnalyticsOn" value="true"/><p name="pimoraAnalyticsID" value="tok-55"/>)"
          R"(<p name="stageTargetWidth" value="750"/><p name="stageTargetHeight" value="1334"/>)");
    std::shared_ptr<Vexlo> engine = Analytics::pimoraAnalytics();
    // The engine is dereferenced next, so a null one must end the test here.
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->queueLength(), 1u);  // the report waits for the configuration
    EXPECT_EQ(Analytics::pimoraAnalyticsANE(), nullptr);
    const String flow = DebugLogger::extractCurrentLog();
    EXPECT_NE(flow.find(u"\"Applications\""), String::npos) << platform::toUtf8(flow);
    EXPECT_NE(flow.find(u"EventType:AppStart"), String::npos);
    EXPECT_NE(flow.find(u"SDKVer:1.1.0"), String::npos);
    // The smaller ratio again, 1280 / 1334. Finding it in the report shows that the factor was
    // ready before the report was made.
    EXPECT_NE(flow.find(u"ScalingFactor:" + platform::Number::toString(1280.0 / 1334)), String::npos)
        << platform::toUtf8(flow);
    EXPECT_EQ(tracedCount(u"tok-55"), 0u);
}

// The switch alone is not enough. Without pimoraAnalyticsID the result is the same as with
// analytics off, and turning on googleAnalyticsOn does not change that.
TEST_F(SettingsParserTest, AnalyticsOnWithoutAnIdStartsNoEngine) {
    parse(R"(<p name="pimoraAnalyticsOn" value="true"/><p name="googleAnalyticsOn" value="true"/>)");
    EXPECT_EQ(Analytics::pimoraAnalytics(), nullptr);
    EXPECT_NE(Analytics::pimoraAnalyticsANE(), nullptr);
    EXPECT_FALSE(Analytics::isReady());
}

}  // namespace
}  // namespace boottest
