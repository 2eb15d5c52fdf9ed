/*
 * Applies an XML section to static GUI settings through a table pairing each key with a function
 * that converts and stores its attributes. A parse looks up each child's name, runs the matching
 * row, then initialises dragging, derives the scaling factor and starts analytics. Those later
 * steps read statics the rows have just written, so they have to follow the loop. The logger, the
 * stage reference and the actual stage size are not set here and must be in place beforehand.
 */
#include "pimora/guiModule/parsers/SettingsParser.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/analyticsSolutions/engines/GoogleAnalytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/toolTip/TooltipFactory.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/guiModule/streamingData/ImageDownloader.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/MemoryTracker.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/Capabilities.hpp"

namespace pimora {

using platform::Number;
using platform::String;
using platform::XmlElement;

const platform::ClassInfo& SettingsParser::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.parsers::SettingsParser");
    return info;
}

namespace {

using S = GuiModuleSettings;

// Dereferenced without a check, so a logger must exist before a parse starts. It is fetched on
// each call, so a replaced logger takes effect at once.
Logger& log() { return *GuiModuleStatus::logger(); }

String value(const XmlElement& e, platform::StringView attribute = u"value") { return e.attribute(attribute); }

// The match is case-sensitive: "TRUE", "1" and a missing attribute all switch the setting off.
bool exactTrue(const String& text) { return text == u"true"; }
// The opposite bias to exactTrue: a missing attribute, "0" or "False" switches the setting on.
bool notFalse(const String& text) { return text != u"false"; }
// Used for colours as well as counts: "0xFF8800" becomes 16746496, "abc" becomes 0 and "-1" wraps
// to 4294967295.
uint32_t wholeUnsigned(const String& text) { return Number::toUint32(Number::fromString(text)); }
// Keeps negative values, so "-3" stays -3 where wholeUnsigned would wrap it to a huge number.
int32_t wholeSigned(const String& text) { return Number::toInt32(Number::fromString(text)); }
double real(const String& text) { return Number::fromString(text); }

// Without this overload a bool would promote to int and be logged as 1 or 0.
String text(bool v) { return v ? u"true" : u"false"; }
// Colours are therefore logged in decimal, whatever notation the XML used.
String text(uint32_t v) { return Number::toString(double(v)); }
String text(int32_t v) { return Number::toString(double(v)); }
String text(double v) { return Number::toString(v); }

// One row of the key table: the key and what it does with its element.
struct Row {
    // Not owned: the rows are built from string literals, which outlive the table.
    const char16_t* key;
    std::function<void(const XmlElement&)> apply;
};

// Rows whose target takes the `value` attribute by one rule and logs label + the stored value.
Row exactTrueRow(const char16_t* key, const char16_t* label, bool& target) {
    // The target is captured by reference and written long after this function returns, so it must
    // have static lifetime. The label is copied as a pointer, which suits literals.
    return {key, [label, &target](const XmlElement& e) {
                target = exactTrue(value(e));
                log().info(label + text(target));
            }};
}
Row notFalseRow(const char16_t* key, const char16_t* label, bool& target) {
    return {key, [label, &target](const XmlElement& e) {
                // Logging the stored flag instead of the raw text shows how an odd value was
                // understood: "yes" is logged as true.
                target = notFalse(value(e));
                log().info(label + text(target));
            }};
}
Row unsignedRow(const char16_t* key, const char16_t* label, uint32_t& target) {
    return {key, [label, &target](const XmlElement& e) {
                target = wholeUnsigned(value(e));
                log().info(label + text(target));
            }};
}
Row realRow(const char16_t* key, const char16_t* label, double& target) {
    return {key, [label, &target](const XmlElement& e) {
                // Text that is no number is stored as NaN, with no fallback to the previous value.
                target = real(value(e));
                log().info(label + text(target));
            }};
}
Row textRow(const char16_t* key, const char16_t* label, String& target) {
    return {key, [label, &target](const XmlElement& e) {
                target = value(e);
                log().info(label + target);
            }};
}
// An identifier: stored, and only the key is logged.
Row secretRow(const char16_t* key, String& target) {
    return {key, [key, &target](const XmlElement& e) {
                target = value(e);
                // Keeps the identifier itself out of the log while still showing that the key was
                // found.
                log().info(String(key) + u" set.");
            }};
}

// Single source for both parsing and the key listing; a new setting needs just a row here. Lookup
// takes the first row with a matching key, so a second row with the same key would never run.
const std::vector<Row>& table() {
    // Built once, on the first call. The vector is not changed afterwards, so pointers to its rows
    // stay valid.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        // The level text is handed to the logger unconverted. Children apply in document order, so
        // a level placed first in the XML is in force while the later ones are handled.
        r.push_back({u"loggerTraceLevel", [](const XmlElement& e) {
                         String v = value(e);
                         log().TraceLevel(v);
                         log().info(u"Logger.TraceLevel set to:" + v);
                     }});
        r.push_back({u"loggerExceptionLevel", [](const XmlElement& e) {
                         String v = value(e);
                         log().ExceptionLevel(v);
                         log().info(u"Logger.ExceptionLevel set to:" + v);
                     }});
        r.push_back(exactTrueRow(u"enableToolTips", u"enableToolTips set to:", S::ENABLE_TOOL_TIPS));
        r.push_back(notFalseRow(u"autoScale_x_y_positions", u"autoScale_x_y_positions set to:", S::AUTOSCALE_XY));
        r.push_back(notFalseRow(u"autoScaleComponnentsDimentions", u"autoScaleComponnentsDimentions set to:",
                                S::AUTOSCALE_COMPONENTS_DIMENTIONS));
        r.push_back(realRow(u"screenTransitionTime", u"screenTransitionTime set to:", ScreensSettings::TRANSITION_TIME));
        r.push_back(notFalseRow(u"GoogleAnalyticsDebugMode", u"GoogleAnalyticsDebugMode set to:", S::GOOGLE_ANALYTICS_DEBUG));
        r.push_back(notFalseRow(u"googleAnalyticsOn", u"googleAnalyticsOn set to:", S::GOOGLE_ANALYTICS_ON));
        r.push_back(notFalseRow(u"keepTrackOfButtons", u"keepTrackOfButtons set to:", S::GOOGLE_ANALYTICS_TRACK_BUTTONS));
        r.push_back(secretRow(u"googleAnalyticsID", S::GOOGLE_ANALYTICS_ID));
        r.push_back(secretRow(u"pimoraAnalyticsID", S::PIMORA_ANALYTICS_ID));
        r.push_back(exactTrueRow(u"pimoraAnalyticsOn", u"pimoraAnalyticsOn set to:", S::PIMORA_ANALYTICS_ON));
        r.push_back(exactTrueRow(u"pimoraAnalyticsDebug", u"pimoraAnalyticsDebug set to:", S::PIMORA_ANALYTICS_DEBUG));
        r.push_back(unsignedRow(u"toolTipsDelayInMillisecs", u"toolTipsDelayInMillisecs set to:", S::TOOLTIPS_DELAY));
        r.push_back(unsignedRow(u"stageTargetWidth", u"stageTargetWidth set to:", S::STAGE_TARGET_WIDTH));
        r.push_back(unsignedRow(u"stageTargetHeight", u"stageTargetHeight set to:", S::STAGE_TARGET_HEIGHT));
        // Independent of toolTipsFontName below, except that tooltips with an empty font of their
        // own fall back to this one.
        r.push_back(textRow(u"defFontName", u"defFontName set to:", S::TEXT_FONT));
        r.push_back(unsignedRow(u"defFontSize", u"defFontSize set to:", S::TEXT_SIZE));
        r.push_back(unsignedRow(u"defFontColor", u"defFontColor set to:", S::TEXT_COLOR));
        r.push_back(exactTrueRow(u"keepTrackOfComponnents", u"keepTrackOfComponnents set to:", S::KEEP_TRACK_OF_COMPONNENTS));
        r.push_back({u"useMemoryTracker", [](const XmlElement& e) {
                         S::USE_MEMORY_TRACKER = exactTrue(value(e));
                         // Switching the tracker on also hands it the stage, so the stage
                         // reference has to be available during the parse. Switching it off just
                         // stores the flag.
                         if (S::USE_MEMORY_TRACKER) MemoryTracker::setStage(S::STAGE_REF());
                         log().info(u"useMemoryTracker set to:" + text(S::USE_MEMORY_TRACKER));
                     }});
        // This row reads two named attributes instead of `value`. Leaving one out does not keep
        // its old padding: the missing text converts to 0 and is stored.
        r.push_back({u"spriteSheets", [](const XmlElement& e) {
                         S::SPRITE_ATLAS_DEF_X_PADDING = wholeSigned(value(e, u"def_x_padding"));
                         log().info(u"def_x_padding set to:" + text(S::SPRITE_ATLAS_DEF_X_PADDING));
                         S::SPRITE_ATLAS_DEF_Y_PADDING = wholeSigned(value(e, u"def_y_padding"));
                         log().info(u"def_y_padding set to:" + text(S::SPRITE_ATLAS_DEF_Y_PADDING));
                     }});
        r.push_back(exactTrueRow(u"useSmoothing", u"useSmoothing set to:", S::USE_SMOOTHING));
        // Three thresholds come from one element, so all three should be written together; an
        // omitted one is overwritten with 0.
        r.push_back({u"draggingProperties", [](const XmlElement& e) {
                         S::MOUSE_DELTA_MAX_FOR_CLICK = wholeUnsigned(value(e, u"MOUSE_DELTA_MAX_FOR_CLICK"));
                         log().info(u"MOUSE_DELTA_MAX_FOR_CLICK set to:" + text(S::MOUSE_DELTA_MAX_FOR_CLICK));
                         S::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = wholeUnsigned(value(e, u"MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG"));
                         log().info(u"MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG set to:" + text(S::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG));
                         S::MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = wholeUnsigned(value(e, u"MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG"));
                         log().info(u"MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG set to:" + text(S::MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG));
                     }});
        r.push_back({u"maxImagesDownloadedSimultaniously", [](const XmlElement& e) {
                         // The number is parsed once and converted twice. Both results agree up to
                         // 2147483647; beyond that the downloader gets the unsigned value while
                         // the log shows a negative one.
                         double n = Number::fromString(value(e));
                         ImageDownloader::defineMaxSimultaniousDownloads(Number::toUint32(n));
                         log().info(u"maxImagesDownloadedSimultaniously set to:" + text(Number::toInt32(n)));
                     }});
        // The four tooltip rows write through references into the factory's process fields, which
        // the next drawn tooltip reads.
        r.push_back(textRow(u"toolTipsFontName", u"toolTipsFontName set to:", TooltipFactory::TEXT_FONT));
        r.push_back(unsignedRow(u"toolTipsFontSize", u"toolTipsFontSize set to:", TooltipFactory::TEXT_SIZE));
        r.push_back(unsignedRow(u"toolTipsFontColor", u"toolTipsFontColor set to:", TooltipFactory::TEXT_COLOR));
        r.push_back(unsignedRow(u"toolTipsBackgroundColor", u"toolTipsBackgroundColor set to:", TooltipFactory::TOOLTIP_BG_COLOR));
        r.push_back(realRow(u"scrollMinTweenTime", u"scrollMinTweenTime set to:", S::SCROLLLIST_MIN_TWEEN_TIME));
        r.push_back(realRow(u"scrollMaxTweenTime", u"scrollMaxTweenTime set to:", S::SCROLLLIST_MAX_TWEEN_TIME));
        r.push_back(unsignedRow(u"scrollbarBarColor", u"scrollbarBarColor set to:", S::SCROLLBAR_BAR_COLOR));
        r.push_back(unsignedRow(u"scrollbarShadowColor", u"scrollbarShadowColor set to:", S::SCROLLBAR_SHADOW_COLOR));
        r.push_back(unsignedRow(u"scrollbarOutlineColor", u"scrollbarOutlineColor set to:", S::SCROLLBAR_OUTLINE_COLOR));
        r.push_back(unsignedRow(u"scrollbarOutlineInnerColor", u"scrollbarOutlineInnerColor set to:",
                                S::SCROLLBAR_OUTLINE_INNER_COLOR));
        r.push_back(realRow(u"scrollbarBarAlpha", u"scrollbarBarAlpha set to:", S::SCROLLBAR_BAR_ALPHA));
        r.push_back(realRow(u"scrollbarShadowAlpha", u"scrollbarShadowAlpha set to:", S::SCROLLBAR_SHADOW_ALPHA));
        r.push_back(realRow(u"scrollbarOutlineInnerAlpha", u"scrollbarOutlineInnerAlpha set to:",
                            S::SCROLLBAR_OUTLINE_INNER_ALPHA));
        r.push_back(unsignedRow(u"comboBoxTextSize", u"comboBoxTextSize set to:", S::COMBOBOX_TEXT_SIZE));
        r.push_back(unsignedRow(u"comboBoxTextColor", u"comboBoxTextColor set to:", S::COMBOBOX_TEXT_COLOR));
        r.push_back(textRow(u"comboBoxTextFont", u"comboBoxTextFont set to:", S::COMBOBOX_TEXT_FONT));
        r.push_back(unsignedRow(u"comboBoxTextFillColor", u"comboBoxTextFillColor set to:", S::COMBOBOX_TEXT_FILL_COLOR));
        r.push_back(realRow(u"comboBoxTextFillAlpha", u"comboBoxTextFillAlpha set to:", S::COMBOBOX_TEXT_FILL_ALPHA));
        r.push_back(unsignedRow(u"comboBoxFillColor", u"comboBoxFillColor set to:", S::COMBOBOX_FILL_COLOR));
        r.push_back(unsignedRow(u"comboBoxArrowColor", u"comboBoxArrowColor set to:", S::COMBOBOX_ARROW_COLOR));
        return r;
    }();
    return rows;
}

// A linear scan comparing key contents, cheap enough for a short table read at start-up. The
// result points into the static table and must not be deleted; null means an unknown key.
const Row* rowFor(const String& key) {
    for (const Row& row : table())
        if (key == row.key) return &row;
    return nullptr;
}

}  // namespace

std::vector<String> SettingsParser::keys() {
    std::vector<String> out;
    for (const Row& row : table()) out.emplace_back(row.key);
    return out;
}

void SettingsParser::SettingsParse(const XmlElement& settings, const std::function<void()>& onComplete) {
    // Skips everything else, the dragging setup and analytics included, but still reports
    // completion so that a caller waiting on the callback can go on.
    if (settings.isNull()) {
        if (onComplete) onComplete();
        return;
    }
    const String stars(44, u'*');
    log().info(stars + u" Started parsing GUI Module XML " + stars);
    for (const XmlElement& child : settings.children()) {
        // A child without a name reads as "", matches no row and ends in the warning below; the
        // loop then carries on with the next child.
        String name = child.attribute(u"name");
        if (const Row* row = rowFor(name))
            row->apply(child);
        else
            log().info(u"WARN: value in XML '" + name + u"' undefined! ignoring it.");
    }
    // Runs after the loop so that settings it may read already have their final values.
    DraggingParsers::init();
    log().info(u"Parsing settings XML done.");
    log().info(u"Setting up stage ratio and assets resize calculators");
    const double factor = computeScalingFactor();
    log().info(u"completed parsing settings. ready to use.");
    // Reached even when the factor is NaN: an unusable stage size is logged but does not stop the
    // parse or the callback.
    startAnalytics(factor);
    if (onComplete) onComplete();
}

// With a design of 800x600 on a stage of 1600x900, 1.33 is not above 1.78, so the factor is
// 900/600 = 1.5 and the design takes 1200 of the 1600 width. On a 1200x1000 stage, 1.33 exceeds
// 1.2, so the width decides: 1200/800 = 1.5.
double SettingsParser::computeScalingFactor() {
    // Held as doubles so that the ratios keep their fractions; whole-number division would turn
    // 800/600 into 1.
    double tw = S::STAGE_TARGET_WIDTH, th = S::STAGE_TARGET_HEIGHT;
    double w = S::STAGE_WIDTH, h = S::STAGE_HEIGHT;
    // The smaller ratio, so that the whole design stage fits on the stage.
    double factor = tw / th > w / h ? w / tw : h / th;
    // Written as a negated test because comparisons with NaN are false, so NaN is caught too.
    // Design sizes of 0x0 give h/0, which is infinite; a stage of 0x0 gives 0/th, which is 0.
    if (!(factor > 0) || !std::isfinite(factor)) {
        // Every size on the stage is a multiple of the factor: an infinite or zero one would
        // lay everything out at no size or past any size. Left unset, every later read of it
        // refuses with "gui module not initiated!".
        log().fatal(u"the design stage " + text(S::STAGE_TARGET_WIDTH) + u"x" + text(S::STAGE_TARGET_HEIGHT) +
                        u" on the stage " + text(S::STAGE_WIDTH) + u"x" + text(S::STAGE_HEIGHT) +
                        u" gives no usable scaling factor; it stays unset",
                    u"SettingsParser");
        // NaN is the marker for "unset", and it replaces an infinite, zero or negative result
        // before storing.
        factor = std::numeric_limits<double>::quiet_NaN();
    }
    S::setSCALING_FACTOR(factor);
    return factor;
}

// The two engines are decided independently, so either, both or neither may start with an ID. It
// must follow computeScalingFactor, whose result goes into the start report.
void SettingsParser::startAnalytics(double scalingFactor) {
    // The switch alone is not enough: without an ID no engine is created here.
    if (S::GOOGLE_ANALYTICS_ON && !S::GOOGLE_ANALYTICS_ID.empty()) {
        log().info(u"Starting the second analytics engine.");
        auto engine = std::make_shared<GoogleAnalytics>();
        IAnalytics::Config config;
        config.stage = S::STAGE_REF();
        config.debug = S::GOOGLE_ANALYTICS_DEBUG;
        // The config is a local passed by pointer, so it is valid just until this block ends.
        // Initialising comes before registering, so Analytics never receives an engine that has
        // not been through init.
        engine->init(S::GOOGLE_ANALYTICS_ID, &config);
        Analytics::analyticsEngine(engine);
    }
    if (S::PIMORA_ANALYTICS_ON && !S::PIMORA_ANALYTICS_ID.empty()) {
        log().info(u"Starting the Vexlo analytics engine.");
        auto engine = Vexlo::create();
        engine->init(S::PIMORA_ANALYTICS_ID);
        Analytics::pimoraAnalytics(engine);
        // The report's ten texts: the flow logger hears them first, then the engine. The
        // factor is the one just computed (the module is not marked initiated before the
        // parse has ended, so the settings' checked getter would refuse).
        const String hardwareID = HardwareIDGenerator::instance().getHardwareID();
        const String version = GuiModuleStatus::version;
        const String os = platform::Capabilities::os();
        const String factor = Number::toString(scalingFactor);
        const String tw = text(S::STAGE_TARGET_WIDTH), th = text(S::STAGE_TARGET_HEIGHT);
        const String w = text(S::STAGE_WIDTH), h = text(S::STAGE_HEIGHT);
        Analytics::logger().application(AnalyticsEnum::APP_START, hardwareID, version, os, u"", factor, tw, th, w, h);
        // The engine is read back from Analytics, so the report goes to whichever one is
        // registered there, and is skipped if there is none.
        if (auto vexlo = Analytics::pimoraAnalytics())
            vexlo->application(AnalyticsEnum::APP_START, hardwareID, version, os, u"", factor, tw, th, w, h);
    } else {
        // When the engine is off or has no ID, an instance is still registered, in a separate
        // slot, and its data provider initialised. It gets no init with an ID and sends no start
        // report from here.
        auto holder = Vexlo::create();
        Analytics::pimoraAnalyticsANE(holder);
        holder->initDataProvider();
    }
}

}  // namespace pimora
