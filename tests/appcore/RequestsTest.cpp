/*
 * Serialises requests and parses the JSON back, so the checks are on values and key order rather
 * than on raw text. Every request shares one envelope, filled partly from Globals, and adds its
 * own action and params. The tests cover that envelope, the user's text passing through escaping
 * intact, the handling of broken surrogate pairs, and the moment at which the settings are read.
 */
#include <gtest/gtest.h>

#include "lexiquill/server/requests/AllExplanationRequest.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/requests/WordInfoRequest.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "platform/core/Json.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

using platform::String;
using platform::Value;

class RequestsTest : public AppcoreFixture {
protected:
    static Value body(const lexiquill::GeneralRequest& r) { return platform::parseJson(r.toJson()); }
    static std::vector<String> keys(const Value& v) { return v.keys(); }
};

TEST_F(RequestsTest, TheEnvelopeFieldForField) {
    lexiquill::Globals::apiUser = u"User";
    lexiquill::Globals::apiPassword = u"Qv!rmTb;Lx-Pen";
    lexiquill::CheckTextRequest check(u"text");
    // The callback is set so that the exact key list below also proves it does not leak into the
    // JSON.
    check.callback = [](const lexiquill::GeneralResponsePtr&) {};
    lexiquill::WordInfoRequest info(String(u"word"));
    lexiquill::AllExplanationRequest all;
    // Compared as a vector, so the order of the keys counts as well as their presence.
    const std::vector<String> envelope = {u"product", u"version", u"api_user", u"password",
                                          u"serial",  u"action",  u"debug",    u"params"};
    struct Row {
        const lexiquill::GeneralRequest* request;
        const char16_t* action;
        std::vector<String> params;
    };
    // Rows hold pointers, so the three requests above must outlive the loop; copying a Row does
    // not copy its request.
    for (const Row& r : {Row{&check, u"checktext", {u"text", u"dictionary", u"ignore"}},
                         Row{&info, u"word_info", {u"word"}}, Row{&all, u"all_explanations", {}}}) {
        const Value b = body(*r.request);
        EXPECT_EQ(keys(b), envelope);
        EXPECT_EQ(b.get(u"product").asString(), u"mobile");
        EXPECT_EQ(b.get(u"version").asString(), u"0.4");
        EXPECT_EQ(b.get(u"api_user").asString(), u"User");
        EXPECT_EQ(b.get(u"password").asString(), u"Qv!rmTb;Lx-Pen");
        // serial is sent as null while none is set, so the key itself is still there. Once
        // Globals::serial holds 42, the number 42 goes out.
        EXPECT_TRUE(b.get(u"serial").isNull());
        EXPECT_EQ(b.get(u"action").asString(), String(r.action));
        // debug must be the number 0; a JSON false would not pass this check.
        EXPECT_TRUE(b.get(u"debug").isNumber());
        EXPECT_EQ(b.get(u"debug").asNumber(), 0);
        ASSERT_TRUE(b.get(u"params").isObject());
        EXPECT_EQ(keys(b.get(u"params")), r.params);
    }
    const Value c = body(check).get(u"params");
    // With no user words or ignored items the params still carry the full shape: a dictionary with
    // id 0 and an empty word list, and an empty ignore list.
    EXPECT_TRUE(c.get(u"dictionary").sameData(
        Value::object({{u"dictionaryID", 0}, {u"words", Value::array()}})));
    EXPECT_TRUE(c.get(u"ignore").sameData(Value::array()));
}

TEST_F(RequestsTest, TheUsersTextGoesUnchanged) {
    // Picks the characters that JSON escapes, markup that must be neither stripped nor decoded,
    // text outside ASCII, the empty text, and one long enough to show up any cut in length.
    const std::vector<String> texts = {
        u"",
        u"a < b && c > d",
        u"\"quoted\" and 'single' and \\ backslash",
        u"line one\nline two\r\ttab",
        u"emoji \U0001F600 and accents \u00E9\u00E8 and \u4E2D\u6587",
        u"<b>not a tag</b> &amp; not an entity",
        String(5000, u'x'),
    };
    for (const String& text : texts) {
        EXPECT_EQ(body(lexiquill::CheckTextRequest(text)).get(u"params").get(u"text").asString(), text);
        EXPECT_EQ(body(lexiquill::WordInfoRequest(text)).get(u"params").get(u"word").asString(), text);
    }
}

TEST_F(RequestsTest, ALoneSurrogateGoesAsTheReplacementCharacterUnitForUnit) {
    const char16_t hi = 0xD83D, lo = 0xDE00;
    // The first ends in a high half with no partner and the second has a low half on its own. The
    // third starts with the halves in the wrong order, which makes both lone, and ends with a
    // proper pair that must survive.
    const std::vector<String> texts = {
        String(u"a cut emoji ") + hi,
        String(u"pasted ") + lo + u" half",
        String{lo, hi, u' ', hi, lo},
    };
    for (const String& text : texts) {
        const String sent = body(lexiquill::CheckTextRequest(text)).get(u"params").get(u"text").asString();
        EXPECT_EQ(sent, platform::toWellFormed(text));
        // U+FFFD takes one UTF-16 unit, the same as the half it replaces, so positions in the sent
        // text still match positions in the user's. The third text goes out as five units, just as
        // it came in.
        EXPECT_EQ(sent.size(), text.size());
        EXPECT_EQ(body(lexiquill::WordInfoRequest(text)).get(u"params").get(u"word").asString(),
                  platform::toWellFormed(text));
    }
}

TEST_F(RequestsTest, SettingsAreReadWhenTheRequestIsMade) {
    lexiquill::Globals::apiUser = u"First";
    lexiquill::AllExplanationRequest first;
    lexiquill::Globals::apiUser = u"Second";
    lexiquill::AllExplanationRequest second;
    // first was built before the change and is serialised after it, so the user name is copied in
    // the constructor and later changes to Globals do not reach it.
    EXPECT_EQ(body(first).get(u"api_user").asString(), u"First");
    EXPECT_EQ(body(second).get(u"api_user").asString(), u"Second");
    lexiquill::Globals::serial = 42;
    EXPECT_EQ(body(lexiquill::AllExplanationRequest()).get(u"serial").asNumber(), 42);
}

TEST_F(RequestsTest, TheBaseParsesNothing) {
    lexiquill::GeneralRequest base;
    // The base returns null even for valid JSON; turning a reply into a response is left to the
    // derived requests.
    EXPECT_EQ(base.parse(u"{\"anything\":1}"), nullptr);
}

}  // namespace
}  // namespace appcoretest
