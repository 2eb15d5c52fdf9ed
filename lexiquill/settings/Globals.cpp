/*
 * Holds the app-wide settings, layout measures, colours and shared objects, with a few helpers
 * that use them. init() runs once the stage and the settings sections are ready: it loads the
 * settings first, then starts Facebook, installs the phrases and computes the gaps from the stage
 * size. Shared objects live in one process-state slot and are reached through accessors that
 * return references, so start-up code can assign them. The status helper depends on the phrases
 * that init() installs.
 */
#include "lexiquill/settings/Globals.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lexiquill/settings/EnglishPhrases.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionNative.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "platform/core/Number.hpp"
#include "platform/system/Trace.hpp"

namespace lexiquill {

using platform::String;

const platform::ClassInfo& Globals::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.settings::Globals");
    return info;
}

// The objects made at start-up. Held in a ProcessState slot, so they go before the services
// that were there before them.
struct Globals::Objects {
    // The pointers start out null. init() fills phrases and fbConnection; the others are assigned
    // through their accessors, so test them if they may be used early.
    std::shared_ptr<MenuBtn> menuBtn;
    std::shared_ptr<SettingsBtn> settingsBtn;
    std::shared_ptr<Phrases> phrases;
    std::shared_ptr<ErrorPopupView> errorPopup;
    std::shared_ptr<NetworkTest> nt;
    std::shared_ptr<SourcePane> fromTranslate;
    std::shared_ptr<pimora::FacebookConnectionNative> fbConnection;
};

// The accessors below share this slot, so assigning through a returned reference replaces the
// object for every later caller.
Globals::Objects& Globals::objects() { return platform::ProcessState::get<Objects>(); }

std::shared_ptr<MenuBtn>& Globals::menuBtn() { return objects().menuBtn; }
std::shared_ptr<SettingsBtn>& Globals::settingsBtn() { return objects().settingsBtn; }
std::shared_ptr<Phrases>& Globals::phrases() { return objects().phrases; }
std::shared_ptr<ErrorPopupView>& Globals::errorPopup() { return objects().errorPopup; }
std::shared_ptr<NetworkTest>& Globals::nt() { return objects().nt; }
std::shared_ptr<SourcePane>& Globals::fromTranslate() { return objects().fromTranslate; }
std::shared_ptr<pimora::FacebookConnectionNative>& Globals::fbConnection() { return objects().fbConnection; }

// One row per text setting: its XML element, its environment variable, its fallback and the field
// it fills. loadSettings() walks the rows, so a new text setting needs only a field and a row.
const std::vector<Globals::Setting>& Globals::settings() {
    static const std::vector<Setting> table = {
        {u"textServiceURL", "LEXIQUILL_TEXT_SERVICE_URL", u"https://textservice.lexiquill.app/json",
         &GlobalsFields::checkinEndPointUrl},
        {u"translatorURL", "LEXIQUILL_TRANSLATOR_URL",
         u"https://translate.lexiquill.app/translator/alphabetic_full_text_client_google.php",
         &GlobalsFields::translatorURL},
        {u"translatorUID", "LEXIQUILL_TRANSLATOR_UID", u"4810273695", &GlobalsFields::translatorUID},
        {u"probeURL", "LEXIQUILL_PROBE_URL", u"http://probe.lexiquill.app/ok", &GlobalsFields::probeURL},
        {u"apiUser", "LEXIQUILL_API_USER", u"LexiquillMobile", &GlobalsFields::apiUser},
        {u"apiPassword", "LEXIQUILL_API_PASSWORD", u"Qv!rmTb;Lx-Pen", &GlobalsFields::apiPassword},
        {u"searchURL", "LEXIQUILL_SEARCH_URL", u"http://search.lexiquill.app/search", &GlobalsFields::searchURL},
        {u"searchPartnerID", "LEXIQUILL_SEARCH_PARTNER_ID", u"LQ4729106", &GlobalsFields::searchPartnerID},
        {u"supportURL", "LEXIQUILL_SUPPORT_URL", u"http://www.lexiquill.app/mobileapp-support/",
         &GlobalsFields::supportURL},
        {u"facebookAppID", "LEXIQUILL_FACEBOOK_APP_ID", u"380615927402851", &GlobalsFields::FACEBOOK_APP_ID},
    };
    return table;
}

// For each setting a non-empty environment variable wins, then the XML element, then the fallback.
// A variable set to an empty string counts as not set.
void Globals::loadSettings(const platform::XmlElement& section) {
    for (const Setting& s : settings()) {
        String value;
        if (const char* env = std::getenv(s.environment); env && *env) {
            value = platform::fromUtf8(env);
        } else {
            // Trimmed, so an element holding only blanks also gets the fallback. Environment
            // values are taken untrimmed.
            value = platform::trim(section.child(s.element).text());
            if (value.empty()) value = s.fallback;
        }
        (*s_fields).*(s.field) = std::move(value);
    }
    // The ads switch: off unless the settings or the environment turn it on.
    String ads;
    if (const char* env = std::getenv("LEXIQUILL_SHOW_ADS"); env && *env)
        ads = platform::fromUtf8(env);
    else
        ads = platform::trim(section.child(u"showAds").text());
    // Compared exactly: "TRUE" or "yes" leaves the ads off, and a variable set to "0" turns them
    // off even when the XML says "true".
    SHOW_ADS = ads == u"true" || ads == u"1";
}

void Globals::init() {
    using pimora::GuiModuleSettings;
    // The cast gives std::min below two doubles; it does not compile with mixed types.
    auto scale = [](double n) { return static_cast<double>(pimora::ScalingFactors::getScaleNum(n)); };
    const double W = GuiModuleSettings::STAGE_WIDTH;
    const double H = GuiModuleSettings::STAGE_HEIGHT;

    const auto& sections = pimora::Pimora::sections();
    auto found = sections.find(u"lexiquillSettings");
    // Without the section an empty element is passed, so the environment and the fallbacks still
    // apply. This must come before the Facebook start, which reads FACEBOOK_APP_ID.
    loadSettings(found != sections.end() ? found->second : platform::XmlElement());

    // 1. The platform code the app's layouts choose by.
    OS = u"AND";
    // 2. The native Facebook connection, started when the extension reports support; the rest
    // of the app does not depend on it, so either outcome only prints a line.
    fbConnection() = std::make_shared<pimora::FacebookConnectionNative>();
    if (pimora::FacebookConnectionNative::isSupported()) {
        fbConnection()->init(
            FACEBOOK_APP_ID, [] { platform::Trace::trace(u"onCompleteSocial"); },
            [](const pimora::IFacebook::Text& message) {
                // The message is optional; without one only the prefix is printed.
                platform::Trace::trace(u"FailSocial: " + message.value_or(String()));
            },
            GuiModuleSettings::STAGE_REF());
    }
    // 3. The UI texts (the start-up makes the shared menu and settings buttons next).
    phrases() = std::make_shared<EnglishPhrases>();
    // 4. Fonts.
    defTitleFont = u"Scada";
    defInputTextFont = u"Scada";
    // 5. The main menu's styles.
    menuGeneralConf.textColor = 0x8CD2FF;
    menuGeneralConf.textSize = 40;
    menuGeneralConf.textFont = u"Scada";
    menuGeneralConf.iconAsset = u"smallArrow";
    menuOptionConf.assetName = u"bigArrow";
    menuOptionConf.color = 0xFFFFFF;
    menuOptionConf.font = u"Scada";
    menuOptionConf.fontSize = 60;
    menuOptionConf.fontColor = 0x1E83C4;
    menuOptionConf.fontOffColor = 0xFFFFFF;
    // 6.
    regularColor = 0x989898;
    enrichmentLineColor = 0xE0E0E0;
    // 7. Gaps.
    MENU_INSIDE_LEFT_GAP = scale(45);
    MENU_INSIDE_RIGHT_GAP = scale(40);
    // The scaled gap is capped at a tenth of the stage width. If scale(40) gives 40, a width of
    // 320 yields 32 and a width of 800 yields 40.
    LEFT_GAP = std::min(W * 0.1, scale(40));
    RIGHT_GAP = LEFT_GAP;
    TOP_GAP = std::min(H * 0.05, scale(50));
    // Capped by height in the same way: for H = 600 and scale(140) = 140 the gap is 120, while
    // from H = 700 up it is 140.
    BOTTOM_GAP = std::min(H * 0.2, scale(140));
    EDIT_AREA_INNER_X_GAP = scale(40);
    BOTTOM_GAP_OF_CORRECTION_PANEL = pimora::ScalingFactors::getScaleNum(70);
    // 8.
    subjectColor = 0x65C8D1;
    explanationColor = 0x1D82C6;
    // 9.
    MENU_BTN_GAP = scale(10);
    INPUT_TEXT_GAP_FROM_SEARCH = scale(30);
    BANNER_HEIGHT = scale(100);
}

// Looks up the title and colours of a correction type. The match is exact and case-sensitive; with
// no type or an unknown one the default StatusParams comes back.
StatusParams Globals::getStatusParams(const std::optional<String>& type) {
    // Per correction type: its title among the phrases, and the colours of the title (and the
    // marks), the suggestions, the scroll bar and the Enrichment button.
    struct Status {
        std::u16string_view type;
        String Phrases::*title;
        uint32_t titleColor, corrScrollColor, corrScrollBarColor, btnColor;
    };
    // Titles are member pointers, not texts, so the table can be constexpr and each call reads the
    // phrases installed at that moment.
    static constexpr Status kStatuses[] = {
        {u"grammar", &Phrases::grammar, 0x07AF00, 0x08B100, 0xBDF4BB, 0x07AF00},
        {u"spelling", &Phrases::spelling, 0xAF2900, 0xB10000, 0xF4BBBB, 0xAF2900},
        {u"style", &Phrases::style, 0x0052AF, 0x003AB1, 0xBBBFF4, 0x0052AF},
    };
    StatusParams p;
    if (!type) return p;
    for (const Status& status : kStatuses) {
        if (*type != status.type) continue;
        const Phrases* texts = phrases().get();
        // Before the phrases are installed the title is empty, but the colours are still set.
        p.titleText = texts ? texts->*status.title : String();
        p.titleColor = status.titleColor;
        p.corrScrollColor = status.corrScrollColor;
        p.corrScrollBarColor = status.corrScrollBarColor;
        p.btnColor = status.btnColor;
    }
    return p;
}

// Shortens a count for display, rounding down. Values under 10000, negative ones included, are
// written in full.
String Globals::convertBigInt(int32_t value) {
    const double v = value;
    if (v < 10000) return platform::Number::toString(v);
    // Keeps one decimal: 12345 / 100 floors to 123, and 123 / 10 gives "12.3K". Flooring also
    // makes 999999 "999.9K" and not "1000K".
    if (v < 1000000) return platform::Number::toString(std::floor(v / 100) / 10) + u"K";
    // Whole millions only, so 1999999 gives "1M". The limit is 999000000 itself, which already
    // shows as ">999M"; the largest number shown here is 998.
    if (v < 999000000) return platform::Number::toString(std::floor(v / 1000000)) + u"M";
    return u">999M";
}

// The first four languages are put ahead of the rest, which runs alphabetically from Afrikaans.
// Keep that split when adding one.
std::vector<String> Globals::getLanguages() {
    return {
        u"English", u"French", u"Italian", u"German", u"Afrikaans", u"Albanian", u"Arabic",
        u"Azerbaijani", u"Basque", u"Belarusian", u"Bengali", u"Bosnian", u"Bulgarian", u"Catalan",
        u"Cebuano", u"Chinese (Simplified)", u"Chinese (Traditional)", u"Croatian", u"Czech",
        u"Danish", u"Dutch", u"Esperanto", u"Estonian", u"Filipino", u"Finnish", u"Galician",
        u"Georgian", u"Greek", u"Gujarati", u"Haitian Creole", u"Hebrew", u"Hindi", u"Hmong",
        u"Hungarian", u"Icelandic", u"Indonesian", u"Irish", u"Japanese", u"Javanese", u"Kannada",
        u"Khmer", u"Korean", u"Lao", u"Latin", u"Latvian", u"Lithuanian", u"Macedonian", u"Malay",
        u"Maltese", u"Marathi", u"Norwegian", u"Persian", u"Polish", u"Portuguese", u"Romanian",
        u"Russian", u"Serbian", u"Slovak", u"Slovenian", u"Spanish", u"Swahili", u"Swedish",
        u"Tamil", u"Telugu", u"Thai", u"Turkish", u"Ukrainian", u"Urdu", u"Vietnamese", u"Welsh",
        u"Yiddish",
    };
}

// The argument has no effect: the result is the address loaded from the textServiceURL setting.
String Globals::getURL(const String&) { return checkinEndPointUrl; }

// The screen is chosen by name, so this text must match the name the screen manager knows it by.
void Globals::returnToMenu() { pimora::ScreenManager::Instance().gotoScreen(u"MainMenuScreen"); }

// Returns a new object on each call, with a fixed built-in passage under the single key "text";
// nothing is requested from the service.
platform::Value Globals::getExplanationData() {
    static constexpr char16_t text[] =
        u"A good explanation begins with the reason behind a rule rather than the rule itself. When "
        u"a writer understands why a sentence reads awkwardly, the fix becomes obvious and the same "
        u"mistake is less likely to return in the next paragraph. Clear prose depends on a few habit"
        u"s: choosing the concrete word over the vague one, keeping the subject close to its verb, a"
        u"nd letting each sentence carry a single main idea. Long sentences are not wrong in themsel"
        u"ves, but every added clause asks the reader to hold more in mind before the meaning arrive"
        u"s.\nExamples help more than definitions. Compare a sentence that buries its action in a no"
        u"un with one that lets a verb do the work, and the difference is plain at once. Read the re"
        u"vised version aloud; if it sounds like something a careful speaker would say, it is probab"
        u"ly right. Revision is where most good writing happens, so treat every draft as material to"
        u" be shaped, trimmed and tested against the reader's patience. Short words, active verbs an"
        u"d honest structure will rarely let you down, whatever you write or read. So, keep going.";
    return platform::Value::object({{u"text", String(text)}});
}

}  // namespace lexiquill
