/*
 * Turns settings elements into stored values through a table that maps each known name to a log
 * label and a reader. ParseXML builds the table, walks the children in document order, lets the
 * matching reader convert and store the value, and logs the text the reader hands back. Since each
 * element is stored as it is met, a repeated name is read again and its last value stays, while an
 * absent name leaves its setting as it was.
 */
#include "pimora/pimoraTutorialModule/parser/XMLParser.hpp"

#include <map>

#include "pimora/log/Logger.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialValueForms.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "platform/core/Number.hpp"

namespace pimora {

using platform::String;

const platform::ClassInfo& XMLParser::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.parser::XMLParser");
    return info;
}

namespace {

using Reader = std::function<String(const String& value)>;  // stores, returns what is logged

// This factory and the three below capture the target by reference, so the target must outlive the
// reader; ParseXML drops the whole table at the end of its block.
Reader text(String& target) {
    return [&target](const String& v) {
        target = v;
        return v;
    };
}
// Logs the text as written rather than the stored number: "abc" stores 0 yet logs "abc".
Reader unsignedRaw(uint32_t& target) {
    return [&target](const String& v) {
        target = TutorialValueForms::toUnsigned(v);
        return v;
    };
}
// Logs the number after conversion, so the line shows what was kept: "abc" logs "0" and "-1" logs
// "4294967295".
Reader unsignedNumber(uint32_t& target) {
    return [&target](const String& v) {
        target = TutorialValueForms::toUnsigned(v);
        return platform::Number::toString(double(target));
    };
}
// The signed counterpart, for displacements that may go left or up: "-5" stays -5, where the
// unsigned readers would store 4294967291.
Reader integerNumber(int32_t& target) {
    return [&target](const String& v) {
        target = TutorialValueForms::toInteger(v);
        return platform::Number::toString(double(target));
    };
}

// The label and the logged text are joined without a space, so a fontSize of "30" logs "Default
// font size set to:30".
struct Key {
    const char16_t* label;
    Reader read;
};

// Made per reading: the readers hold references into the current settings records.
std::map<String, Key> keys() {
    using S = TutorialSettings;
    using W = TutorialWindow;
    return {
        {u"loggerTraceLevel", {u"Logger.TraceLevel set to:", [](const String& v) {
                                   PimoraTutorialModule::logger()->TraceLevel(v);
                                   return v;
                               }}},
        {u"loggerExceptionLevel", {u"Logger.ExceptionLevel set to:", [](const String& v) {
                                       PimoraTutorialModule::logger()->ExceptionLevel(v);
                                       return v;
                                   }}},
        {u"fontName", {u"Default font set to:", text(S::TEXT_FONT)}},
        {u"fontSize", {u"Default font size set to:", unsignedRaw(S::TEXT_SIZE)}},
        {u"fontColor", {u"Default font color set to:", unsignedRaw(S::TEXT_COLOR)}},
        {u"tutorialWindowAsset", {u"tutorialWindowAsset set to:", text(S::TUTORIAL_WINDOW_ASSET)}},
        {u"enableQuitTutorial", {u"enableQuitTutorial set to:", [](const String& v) {
                                     // Only the exact lower-case "true" switches this on; "TRUE"
                                     // or "1" stores false, and the log shows the stored value
                                     // instead of the text.
                                     S::ENABLE_QUIT_TUTORIAL = v == u"true";
                                     return String(S::ENABLE_QUIT_TUTORIAL ? u"true" : u"false");
                                 }}},
        {u"tutorialWindowCloseAsset", {u"tutorialWindowCloseAsset set to:", text(S::TUTORIAL_WINDOW_CLOSE_ASSET)}},
        {u"tutorialCursorAsset", {u"tutorialCursorAsset set to:", text(S::TUTORIAL_CURSOR_ASSET)}},
        {u"tutorialWindowOKButtonAsset",
         {u"tutorialWindowOKButtonAsset set to:", text(S::TUTORIAL_WINDOW_OK_BTN_ASSET)}},
        {u"tutorialSpriteAtlasName", {u"tutorialSpriteAtlasName set to:", text(S::TUTORIAL_SPRITE_ATLAS_NAME)}},
        {u"glowColor", {u"Glow color set to:", unsignedRaw(S::GLOW_COLOR)}},
        {u"glowQuality", {u"Glow quality set to:", [](const String& v) {
                              // Anything but "3" or "2" falls back to 1, while the log still shows
                              // the given text: "5" stores 1 and logs "5".
                              S::GLOW_QUALITY = v == u"3" ? 3 : v == u"2" ? 2 : 1;
                              return v;
                          }}},
        {u"enableAudio", {u"Use sound FX set to:", [](const String& v) {
                              S::setMUSIC_ON(v == u"true");
                              return v;
                          }}},
        {u"typeText", {u"Use typewriter FX set to:", [](const String& v) {
                           // The test is the reverse of the other switches: only the exact "false"
                           // turns it off, so an empty or misspelt value leaves it on.
                           S::USE_TYPE_WRITER_EFFECT = v != u"false";
                           return v;
                       }}},
        {u"windowWidth", {u"windowWidth set to:", unsignedNumber(W::WINDOW_WIDTH)}},
        {u"windowHeight", {u"windowHeight set to:", unsignedNumber(W::WINDOW_HEIGHT)}},
        {u"windowCornerRadious", {u"windowCornerRadious set to:", unsignedNumber(W::WINDOW_ROUND_RADIOUS)}},
        {u"windowColor", {u"windowColor set to:", unsignedNumber(W::WINDOW_COLOR)}},
        {u"windowOutlineColor", {u"windowOutlineColor set to:", unsignedNumber(W::WINDOW_OUTLINE_COLOR)}},
        {u"windowOutlineThickness", {u"windowOutlineThickness set to:", unsignedNumber(W::WINDOW_OUTLINE_THICKNESS)}},
        {u"windowButtonOutlineColor", {u"windowButtonOutlineColor set to:", unsignedNumber(W::BUTTON_OUTLINE_COLOR)}},
        {u"closeAssetDisplaceX", {u"closeAssetDisplaceX set to:", integerNumber(W::CLOSE_ASSET_X_DISPLACEMENT)}},
        {u"closeAssetDisplaceY", {u"closeAssetDisplaceY set to:", integerNumber(W::CLOSE_ASSET_Y_DISPLACEMENT)}},
    };
}

}  // namespace

void XMLParser::ParseXML(const platform::XmlElement& settings, const std::function<void()>& onComplete) {
    if (settings) {
        const auto log = PimoraTutorialModule::logger();
        log->info(u"******************************************** Started parsing Tutorial Module XML "
                  u"********************************************");
        const std::map<String, Key> table = keys();
        for (const platform::XmlElement& setting : settings.children()) {
            // Names must match a table key exactly, including case.
            auto it = table.find(setting.attribute(u"name"));
            if (it == table.end()) continue;
            // The reader must run before the log line is built, because its return value is the
            // text that line ends with.
            const String logged = it->second.read(setting.attribute(u"value"));
            log->info(it->second.label + logged);
        }
        log->info(u"Parsing settings XML done.");
        log->info(u"Completed parsing tutorial module settings. ready to use.");
    }
    // Runs before ParseXML returns, also when the section was null, so a caller waiting for it is
    // not held up by absent settings; an empty function is allowed.
    if (onComplete) onComplete();
}

}  // namespace pimora
