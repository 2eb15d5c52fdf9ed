/*
 * Checks the app-wide settings table: the layout gaps worked out from the stage, the fixed colours
 * and fonts, and the small lookup and formatting functions beside them. The fields are static, so
 * the layout tests set up a stage with initGui(), run Globals::init() and then read the fields
 * back. Settings that can be configured go through loadSettings() instead, which is given an XML
 * section. The last test shows that a reset of the process state takes the fields back to their
 * starting values, which keeps one test's changes out of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "lexiquill/settings/EnglishPhrases.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/extensions/FakeFacebookExtension.hpp"
#include "tests/appcore/AppcoreFixture.hpp"
#include "tests/support/ScopedEnv.hpp"

namespace appcoretest {
namespace {

using lexiquill::Globals;
using platform::String;

class GlobalsTest : public AppcoreFixture {};

// scale(n) is n times the factor cut to a whole number. On 450 x 800 the module's factor is the
// smaller of 450 / 750 and 800 / 1334, 0.59970...: scale(40) = 23 (23.99), scale(50) = 29,
// scale(140) = 83, scale(100) = 59, scale(10) = 5, scale(30) = 17, scale(70) = 41, scale(45) = 26,
// and the percentage bounds (45, 40, 160) stay above them.
TEST_F(GlobalsTest, GapsOnTheDesignStageAndOnAScaledOne) {
    // The expected gaps for one stage. left stands for both side gaps, and inner for both the edit
    // area's inner gap and the menu's inside right gap, since each pair comes from the same design
    // size.
    struct Case {
        double factor;
        int w, h;
        double left, top, bottom, banner, inner, menuGap, inputGap, insideLeft;
        int32_t panelGap;
    };
    // The second and third rows share a stage but not a factor: 800 / 1334 is just under 0.6, so
    // 40 becomes 23 in one and 24 in the other. That tells cutting from rounding, as does the last
    // row, where 45 * 1.5 = 67.5 gives 67.
    for (const Case& c : {Case{1.0, 750, 1334, 40, 50, 140, 100, 40, 10, 30, 45, 70},
                          Case{800.0 / 1334, 450, 800, 23, 29, 83, 59, 23, 5, 17, 26, 41},
                          Case{0.6, 450, 800, 24, 30, 84, 60, 24, 6, 18, 27, 42},
                          Case{1.5, 1125, 2001, 60, 75, 210, 150, 60, 15, 45, 67, 105}}) {
        initGui(c.factor, c.w, c.h);
        Globals::init();
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(Globals::LEFT_GAP, c.left);
        EXPECT_EQ(Globals::RIGHT_GAP, c.left);
        EXPECT_EQ(Globals::TOP_GAP, c.top);
        EXPECT_EQ(Globals::BOTTOM_GAP, c.bottom);
        EXPECT_EQ(Globals::BANNER_HEIGHT, c.banner);
        EXPECT_EQ(Globals::EDIT_AREA_INNER_X_GAP, c.inner);
        EXPECT_EQ(Globals::MENU_INSIDE_RIGHT_GAP, c.inner);
        EXPECT_EQ(Globals::MENU_INSIDE_LEFT_GAP, c.insideLeft);
        EXPECT_EQ(Globals::MENU_BTN_GAP, c.menuGap);
        EXPECT_EQ(Globals::INPUT_TEXT_GAP_FROM_SEARCH, c.inputGap);
        EXPECT_EQ(Globals::BOTTOM_GAP_OF_CORRECTION_PANEL, c.panelGap);
    }
    // A factor above the stage ratios lets the percentage bounds take over.
    initGui(3.0, 300, 600);
    Globals::init();
    // The factor alone would give 40 * 3 = 120, 50 * 3 = 150 and 140 * 3 = 420. The bounds are
    // smaller and win: a tenth of the width (30), a twentieth of the height (30) and a fifth of
    // the height (120).
    EXPECT_EQ(Globals::LEFT_GAP, 30);
    EXPECT_EQ(Globals::TOP_GAP, 30);
    EXPECT_EQ(Globals::BOTTOM_GAP, 120);
    // This gap has no percentage bound, so it is the plain 45 * 3 even on a stage 300 wide.
    EXPECT_EQ(Globals::MENU_INSIDE_LEFT_GAP, 135);
}

// The colours, fonts and styles of the settings table, the same on either stage.
TEST_F(GlobalsTest, ColoursFontsStylesAndSwitches) {
    for (const auto& [factor, w, h] : {std::tuple{1.0, 750, 1334}, std::tuple{800.0 / 1334, 450, 800}}) {
        initGui(factor, w, h);
        Globals::init();
        SCOPED_TRACE(w);
        // Each entry is a label, then the value found and the value expected. The array copies the
        // fields, so it has to be built after init(), inside the loop.
        const std::pair<const char*, std::pair<uint32_t, uint32_t>> colours[] = {
            {"regular", {Globals::regularColor, 0x989898}},
            {"enrichment line", {Globals::enrichmentLineColor, 0xE0E0E0}},
            {"subject", {Globals::subjectColor, 0x65C8D1}},
            {"explanation", {Globals::explanationColor, 0x1D82C6}},
            {"menu link text", {Globals::menuGeneralConf.textColor, 0x8CD2FF}},
            {"menu option", {Globals::menuOptionConf.color, 0xFFFFFF}},
            {"menu option text", {Globals::menuOptionConf.fontColor, 0x1E83C4}},
            {"menu option text off", {Globals::menuOptionConf.fontOffColor, 0xFFFFFF}},
        };
        for (const auto& [what, values] : colours) EXPECT_EQ(values.first, values.second) << what;
        for (const String* font : {&Globals::defTitleFont, &Globals::defInputTextFont, &Globals::menuGeneralConf.textFont,
                                   &Globals::menuOptionConf.font})
            EXPECT_EQ(*font, u"Scada");
        // Font sizes are the design numbers on both stages. Scaled like the gaps, 40 would be 23
        // on the smaller one.
        EXPECT_EQ(Globals::menuGeneralConf.textSize, 40u);
        EXPECT_EQ(Globals::menuGeneralConf.iconAsset, u"smallArrow");
        EXPECT_EQ(Globals::menuOptionConf.assetName, u"bigArrow");
        EXPECT_EQ(Globals::menuOptionConf.fontSize, 60u);
    }
    EXPECT_EQ(Globals::OS, u"AND");
    EXPECT_FALSE(Globals::SHOW_ADS);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(Globals::serial));
    ASSERT_NE(dynamic_cast<lexiquill::EnglishPhrases*>(Globals::phrases().get()), nullptr);
}

TEST_F(GlobalsTest, StatusParamsPerType) {
    // title is the text and title_ its colour; the other numbers are the scroll, scroll bar and
    // button colours.
    struct Row {
        std::optional<String> type;
        String title;
        uint32_t title_, scroll, bar, btn;
    };
    // The type is matched with its case: "Grammar" finds nothing. An unknown, empty or absent type
    // gives a blank record with no title and zero colours, not an error.
    const Row rows[] = {
        {u"grammar", u"Grammar", 0x07AF00, 0x08B100, 0xBDF4BB, 0x07AF00},
        {u"spelling", u"Spelling", 0xAF2900, 0xB10000, 0xF4BBBB, 0xAF2900},
        {u"style", u"Style", 0x0052AF, 0x003AB1, 0xBBBFF4, 0x0052AF},
        {u"Grammar", u"", 0, 0, 0, 0},
        {u"", u"", 0, 0, 0, 0},
        {std::nullopt, u"", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        auto p = Globals::getStatusParams(r.type);
        EXPECT_EQ(p.titleText, r.title);
        EXPECT_EQ(p.titleColor, r.title_);
        EXPECT_EQ(p.corrScrollColor, r.scroll);
        EXPECT_EQ(p.corrScrollBarColor, r.bar);
        EXPECT_EQ(p.btnColor, r.btn);
    }
    // Each call gives its own record.
    auto a = Globals::getStatusParams(u"style");
    a.titleColor = 1;
    EXPECT_EQ(Globals::getStatusParams(u"style").titleColor, 0x0052AFu);
}

TEST_F(GlobalsTest, ConvertBigInt) {
    // Values below 10000, negative ones among them, are written out in full. Thousands keep one
    // decimal, cut and not rounded, and a zero decimal is dropped: 12345 is 12.3K, 20099 is 20K
    // and 999999 stays 999.9K. Millions have no decimal, so 1999999 is 1M, and from 999000000 up
    // the text is the fixed >999M.
    const std::pair<int32_t, const char16_t*> rows[] = {
        {0, u"0"},           {-5, u"-5"},          {-123456, u"-123456"}, {9999, u"9999"},
        {10000, u"10K"},     {12345, u"12.3K"},    {20000, u"20K"},       {20099, u"20K"},
        {999999, u"999.9K"}, {1000000, u"1M"},     {1999999, u"1M"},      {998999999, u"998M"},
        {999000000, u">999M"}, {2147483647, u">999M"},
    };
    for (const auto& [v, text] : rows) EXPECT_EQ(Globals::convertBigInt(v), String(text)) << v;
}

TEST_F(GlobalsTest, SeventyOneLanguagesInDisplayOrder) {
    const auto languages = Globals::getLanguages();
    ASSERT_EQ(languages.size(), 71u);
    EXPECT_EQ(std::vector<String>(languages.begin(), languages.begin() + 4),
              (std::vector<String>{u"English", u"French", u"Italian", u"German"}));
    EXPECT_TRUE(std::is_sorted(languages.begin() + 4, languages.end()));
    // Equal names would be neighbours, because the line above has shown this part to be sorted.
    // The first four stand outside that order, so the loop below checks that none of them turns up
    // again further down.
    EXPECT_EQ(std::adjacent_find(languages.begin() + 4, languages.end()), languages.end());
    for (const char16_t* first : {u"English", u"French", u"Italian", u"German"})
        EXPECT_EQ(std::count(languages.begin(), languages.end(), String(first)), 1);
    EXPECT_EQ(languages[4], u"Afrikaans");
    EXPECT_EQ(languages.back(), u"Yiddish");
    EXPECT_NE(std::find(languages.begin(), languages.end(), u"Chinese (Traditional)"), languages.end());
    EXPECT_NE(std::find(languages.begin(), languages.end(), u"Haitian Creole"), languages.end());
    // A new list each call.
    auto copy = Globals::getLanguages();
    copy[0] = u"x";
    EXPECT_EQ(Globals::getLanguages()[0], u"English");
}

TEST_F(GlobalsTest, OneEndpointForEveryAction) {
    Globals::checkinEndPointUrl = u"https://service.example/json";
    // The action has no effect on the address; even an unknown one gets the same URL.
    for (const char16_t* action : {u"checktext", u"word_info", u"all_explanations", u"anything"})
        EXPECT_EQ(Globals::getURL(action), u"https://service.example/json");
}

TEST_F(GlobalsTest, SettingsComeFromTheEnvironmentThenTheSectionThenTheDefaults) {
    auto doc = platform::XmlDocument::parse(std::string_view(
        "<lexiquillSettings><textServiceURL> http://section.test/json </textServiceURL>"
        "<apiUser>SectionUser</apiUser><searchPartnerID></searchPartnerID><showAds>true</showAds>"
        "</lexiquillSettings>"));
    {
        testsupport::ScopedEnv env("LEXIQUILL_API_USER", "EnvUser");
        testsupport::ScopedEnv unset("LEXIQUILL_TEXT_SERVICE_URL", "");
        Globals::loadSettings(doc.root());
        EXPECT_EQ(Globals::apiUser, u"EnvUser");
        // The blanks around the address in the XML are trimmed off.
        EXPECT_EQ(Globals::checkinEndPointUrl, u"http://section.test/json");
        EXPECT_EQ(Globals::searchPartnerID, u"LQ4729106");  // empty element: the default
        // This setting and the two below have no element in the section, so they fall back to
        // their defaults.
        EXPECT_EQ(Globals::apiPassword, u"Qv!rmTb;Lx-Pen");
        EXPECT_EQ(Globals::FACEBOOK_APP_ID, u"380615927402851");
        EXPECT_EQ(Globals::probeURL, u"http://probe.lexiquill.app/ok");
        EXPECT_TRUE(Globals::SHOW_ADS);
    }
    // An empty element stands for a missing section. The settings are worked out afresh and not
    // merged with the last load: the user is the default one, neither EnvUser nor SectionUser, and
    // the ads are off again. The environment override ended with the block above.
    Globals::loadSettings(platform::XmlElement());
    EXPECT_EQ(Globals::apiUser, u"LexiquillMobile");
    EXPECT_EQ(Globals::checkinEndPointUrl, u"https://textservice.lexiquill.app/json");
    EXPECT_FALSE(Globals::SHOW_ADS);
}

TEST_F(GlobalsTest, ExplanationPlaceholder) {
    const String text = Globals::getExplanationData().get(u"text").asString();
    // The size is in UTF-16 units. The text is pinned by its length and its single line break.
    EXPECT_EQ(text.size(), 1077u);
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 1);
}

TEST_F(GlobalsTest, TheFacebookConnectionIsMadeAndStartedOnlyWithTheExtension) {
    ASSERT_NE(Globals::fbConnection(), nullptr);  // made here without the extension
    EXPECT_EQ(tracedCount(u"Social"), 0u);
    for (bool available : {true, false}) {
        // The fake has to be in place before init(), which is where the connection is made and
        // started. advance() then gives the outcome time to be traced.
        auto fake = platform::FakeFacebookExtension::install();
        fake->facebookAvailable = available;
        Globals::init();
        advance(10);
    }
    // The traces of both passes add up, so a count of one each means that the available pass
    // completed and the other one failed, with no second start in either.
    EXPECT_EQ(tracedCount(u"onCompleteSocial"), 1u);
    EXPECT_EQ(tracedCount(u"FailSocial: Facebook not supported on this device"), 1u);
}

TEST_F(GlobalsTest, FieldsGoBackWithTheProcessState) {
    Globals::menuBtnPos = {12, 34};
    Globals::LEFT_GAP = 7;
    Globals::errorPopup();
    // After the reset even the phrase table is gone, so code that reads phrases() has to run
    // init() first.
    platform::ProcessState::reset();
    EXPECT_EQ(Globals::LEFT_GAP, 0);
    EXPECT_EQ(Globals::menuBtnPos.x, 0);
    EXPECT_EQ(Globals::phrases(), nullptr);
}

}  // namespace
}  // namespace appcoretest
