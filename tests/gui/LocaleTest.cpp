// Locale tables: loading, the choice between the current and the default table, right-to-left
// texts, duplicate keys, batches that never stall, and placeholder texts.
#include <gtest/gtest.h>

#include "pimora/locale/LocaleManager.hpp"
#include "platform/core/Error.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using platform::String;

// Each test scripts its replies with serve(), registers the same address through url(), and then
// looks keys up in the one shared LocaleManager. Several tests register "en", and an id can be
// taken only once, so every test depends on a manager that starts out empty.
class LocaleTest : public testsupport::GuiFixture {
protected:
    LocaleManager& lm() { return LocaleManager::Instance(); }
    // The reply has to be scripted before the file is registered, because registering can send the
    // request straight away. A delay keeps a file in its loading state while a test looks at it.
    void serve(const std::string& name, const std::string& xml, double delayMs = 0) {
        platform::ScriptedReply reply = platform::ScriptedReply::text(xml);
        reply.delayMs = delayMs;
        platform::ScriptedTransport::instance().script("http://locale.test/" + name, reply);
    }
    static String url(const std::string& name) { return platform::fromUtf8("http://locale.test/" + name); }
    // Registers and waits for the file to be read.
    void load(const std::string& name, const String& id) {
        bool done = false;
        // This helper fits files that read to their end. The callback does not run after a
        // duplicate key, so that test registers its file by hand. A failed assertion here leaves
        // only load(), not the test that called it.
        lm().register_(url(name), id, [&] { done = true; });
        ASSERT_TRUE(rt().runUntil([&] { return done; }, 5000));
    }
};

// "Hello" stands under both strings and sounds to show that the two are looked up separately.
// "apples" is there for the placeholder texts.
const char* kEnglish = R"(<locale>
  <strings leftToRight="true">
    <t key="Hello" value="Hi"/>
    <t key="Bye" value="See you"/>
    <t key="apples" value="pommes"/>
  </strings>
  <sounds>
    <s key="click.mp3" value="click_en.mp3"/>
    <s key="Hello" value="hello.mp3"/>
  </sounds>
</locale>)";

// Written in capitals, "TRUE" does not count as left to right, so these texts are stored reversed.
// Plain Latin values make that visible: "abc" comes back as "cba". The root element's name differs
// from the English file's and makes no difference.
const char* kHebrew = R"(<root>
  <strings leftToRight="TRUE">
    <t key="Hello" value="abc"/>
    <t key="Astral" value="x&#x1F600;y"/>
  </strings>
  <sounds><s key="click.mp3" value="abc.mp3"/></sounds>
</root>)";

TEST_F(LocaleTest, NothingIsLookedUpBeforeALocaleIsChosen) {
    EXPECT_FALSE(lm().enable());
    serve("en.xml", kEnglish);
    load("en.xml", u"en");
    EXPECT_EQ(lm().getAlternativeString(u"Hello"), std::nullopt);
    EXPECT_EQ(lm().getAlternativeSound(u"click.mp3"), std::nullopt);
    EXPECT_FALSE(lm().enable());
}

TEST_F(LocaleTest, CurrentAndDefaultTables) {
    serve("en.xml", kEnglish);
    serve("he.xml", kHebrew);
    load("en.xml", u"en");
    load("he.xml", u"he");
    lm().setDefaultLocale(String(u"en"));
    EXPECT_FALSE(lm().enable());  // the default alone does not switch it on
    // A missing current means that no current id is set, and a missing text means that the lookup
    // finds nothing.
    struct Case {
        std::optional<String> current;
        const char16_t* key;
        std::optional<String> text;
    };
    const Case cases[] = {
        {std::nullopt, u"Hello", u"Hi"},           // no current id: the default table
        {String(u"en"), u"Bye", u"See you"},
        {String(u"he"), u"Hello", u"cba"},         // right to left: stored reversed
        {String(u"he"), u"Bye", std::nullopt},     // missing from the current table: not looked up in the default
        {String(u"fr"), u"Bye", u"See you"},       // no table under the current id: the default one
        {String(u"fr"), u"Nothing", std::nullopt},
    };
    for (const Case& c : cases) {
        lm().setCurrentLocale(c.current);
        // The first row checks that even setting a null id switches the manager on. Later rows
        // find it on already.
        EXPECT_TRUE(lm().enable());
        EXPECT_EQ(lm().getAlternativeString(c.key), c.text)
            << platform::toUtf8(c.current.value_or(u"null")) << " " << platform::toUtf8(c.key);
    }
    lm().setCurrentLocale(String(u"he"));
    EXPECT_EQ(lm().getAlternativeSound(u"click.mp3"), String(u"abc.mp3"));  // sounds are never reversed
    EXPECT_FALSE(lm().currentLeftToRight());
    lm().setCurrentLocale(String(u"en"));
    EXPECT_EQ(lm().getAlternativeSound(u"Hello"), String(u"hello.mp3"));  // one key, a text and a sound
    EXPECT_TRUE(lm().currentLeftToRight());
    lm().setEnable(false);
    EXPECT_EQ(lm().getAlternativeString(u"Hello"), String(u"Hi"));  // lookups do not look at the switch
}

TEST_F(LocaleTest, RightToLeftReversalKeepsSurrogatePairsWhole) {
    serve("he.xml", kHebrew);
    load("he.xml", u"he");
    lm().setCurrentLocale(String(u"he"));
    // Reversing by UTF-16 units would turn the pair D83D DE00 into DE00 D83D, which is no
    // character. Reversal by code points moves the pair as one, from x, emoji, y to y, emoji, x.
    EXPECT_EQ(lm().getAlternativeString(u"Astral"), String(u"y\U0001F600x"));
    EXPECT_EQ(LocaleBatch::reverseCodePoints(u"a\U0001F600\u05D0"), u"\u05D0\U0001F600a");
    EXPECT_EQ(LocaleBatch::reverseCodePoints(u""), u"");
    // A lone surrogate is one character.
    EXPECT_EQ(LocaleBatch::reverseCodePoints(String(u"a") + char16_t(0xD800)), String(1, char16_t(0xD800)) + u"a");
}

TEST_F(LocaleTest, ALocaleIsChosenWhileItsFileIsStillLoading) {
    serve("en.xml", kEnglish, 500);
    serve("he.xml", kHebrew);
    load("he.xml", u"he");
    lm().setDefaultLocale(String(u"he"));
    bool done = false;
    lm().register_(url("en.xml"), u"en", [&] { done = true; });
    lm().setCurrentLocale(String(u"en"));
    // Registering takes the id at once, so "en" already has a table, though an empty one. The
    // lookup therefore finds nothing instead of falling back to the default "he", which would give
    // "cba". Once the file is read, the same choice gives "Hi" without being made again.
    EXPECT_EQ(lm().getAlternativeString(u"Hello"), std::nullopt);
    ASSERT_TRUE(rt().runUntil([&] { return done; }, 5000));
    EXPECT_EQ(lm().getAlternativeString(u"Hello"), String(u"Hi"));
}

TEST_F(LocaleTest, AnIdCanBeRegisteredOnce) {
    serve("en.xml", kEnglish);
    lm().register_(url("en.xml"), u"en");
    try {
        // The id is taken by the first call, before its file has arrived. The second call throws
        // without sending a request, which the count of one below confirms.
        lm().register_(url("he.xml"), u"en");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message, u"cant register 2 LocaleBatches with the same id");
    }
    EXPECT_EQ(platform::ScriptedTransport::instance().requests().size(), 1u);
}

TEST_F(LocaleTest, ADuplicateKeyStopsTheReadingAndIsReported) {
    recordUncaught();
    serve("dup.xml", R"(<l><strings leftToRight="true">
        <t key="a" value="1"/><t key="a" value="2"/><t key="b" value="3"/></strings>
        <sounds><s key="a" value="a.mp3"/></sounds></l>)");
    bool done = false;
    lm().register_(url("dup.xml"), u"dup", [&] { done = true; });
    // The callback is not going to run, so the test advances the time by a fixed amount instead of
    // waiting for done.
    rt().advance(100);
    EXPECT_FALSE(done);
    ASSERT_EQ(uncaught.size(), 1u);
    ASSERT_NE(uncaught[0]->error(), nullptr);
    EXPECT_EQ(uncaught[0]->error()->message, u"multiple key-value in locale 'dup' key is: 'a'");
    lm().setCurrentLocale(String(u"dup"));
    // Reading stops at the second "a" and keeps what came before it. The first value, "1", stays,
    // while "b" and the whole sounds section are not reached.
    EXPECT_EQ(lm().getAlternativeString(u"a"), String(u"1"));  // read before the duplicate
    EXPECT_EQ(lm().getAlternativeString(u"b"), std::nullopt);
    EXPECT_EQ(lm().getAlternativeSound(u"a"), std::nullopt);
    EXPECT_EQ(tracedCount(u"locale 'dup'"), 1u);
}

TEST_F(LocaleTest, ABatchLoadsInTurnAndGoesOnPastAFileThatFails) {
    recordUncaught();
    serve("en.xml", kEnglish);
    serve("bad.xml", "<l><strings>");  // not well formed
    platform::ScriptedTransport::instance().script("http://locale.test/missing.xml", platform::ScriptedReply::text("", 404));
    serve("he.xml", kHebrew);
    std::vector<LocaleDesc> list;
    // The first entry spells out std::pair so that the braced entries after it take its type.
    for (auto [file, id] : {std::pair{"en.xml", u"en"}, {"bad.xml", u"bad"}, {"missing.xml", u"missing"}, {"he.xml", u"he"}})
        list.push_back(LocaleDesc{url(file), id});
    bool done = false;
    lm().registerBatch(list, [&] { done = true; });
    // One file at a time: only the first has been asked for so far.
    EXPECT_EQ(platform::ScriptedTransport::instance().requests().size(), 1u);
    ASSERT_TRUE(rt().runUntil([&] { return done; }, 5000));
    // Both failures still let the next file be requested, so all four were asked for and "he" is
    // usable. Each failure is traced once, but only the malformed file also raises an uncaught
    // error; the 404 does not.
    EXPECT_EQ(platform::ScriptedTransport::instance().requests().size(), 4u);
    lm().setCurrentLocale(String(u"he"));
    EXPECT_EQ(lm().getAlternativeString(u"Hello"), String(u"cba"));
    EXPECT_EQ(tracedCount(u"locale 'bad'"), 1u);
    EXPECT_EQ(tracedCount(u"locale 'missing'"), 1u);
    EXPECT_EQ(uncaught.size(), 1u);  // the malformed file's parse error
    // An empty batch completes at once.
    bool empty = false;
    // The callback runs inside registerBatch, before it returns, so no waiting is needed.
    lm().registerBatch({}, [&] { empty = true; });
    EXPECT_TRUE(empty);
}

TEST_F(LocaleTest, AFailureLineNeverCarriesTheFilesQuery) {
    platform::ScriptedTransport::instance().script("http://locale.test/q.xml?key=SECRET",
                                                   platform::ScriptedReply::text("", 404));
    lm().register_(url("q.xml?key=SECRET"), u"q");
    ASSERT_TRUE(rt().runUntil([&] { return tracedCount(u"locale 'q'") > 0; }, 5000));
    // The request keeps its query, since the reply is scripted under the full address. Only the
    // traced address is cut before the question mark, and the next check covers the other traced
    // lines too.
    EXPECT_EQ(tracedCount(u"locale 'q' from 'http://locale.test/q.xml' failed"), 1u);
    EXPECT_EQ(tracedCount(u"SECRET"), 0u);
}

TEST_F(LocaleTest, PlaceholderTexts) {
    serve("en.xml", kEnglish);
    load("en.xml", u"en");
    lm().setCurrentLocale(String(u"en"));
    using V = std::vector<platform::Value>;
    struct Case {
        const char16_t* text;
        bool order;
        V values;
        const char16_t* result;
    };
    // The flag decides whether a value or a piece of text comes first: "{{d1}} apples" with 3
    // gives "3 pommes" when true and "pommes3 " when false. Values are used in list order,
    // whatever the placeholder's number, so {{d2}} receives 5 in the fourth row. A value without a
    // piece of text to pair with is dropped, as 6 is in "5 and", and two placeholders with no text
    // between them give an empty result.
    const Case cases[] = {
        {u"I have {{d1}} apples", false, {3}, u"I have 3 pommes"},
        {u"{{d1}} apples", true, {3}, u"3 pommes"},
        {u"{{d1}} apples", false, {3}, u"pommes3 "},
        {u"{{d2}} and {{d1}} more", true, {5, 6}, u"5 and 6 more"},
        {u"{{d1}} and {{d2}}", true, {5, 6}, u"5 and"},
        {u"{{d1}}{{d2}}", false, {5, 6}, u""},
        {u"Hello", false, {}, u"Hi"},
        {u"no table entry", false, {}, u"no table entry"},
        {u"keep {{d0}} and {{dx}} as text", false, {}, u"keep {{d0}} and {{dx}} as text"},
        {u"a\t{{d12}}\nb", false, {platform::Value(String(u"x"))}, u"a\tx\nb"},
        {u"missing {{d1}} value", false, {}, u"missing {{d1}} value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lm().dynamicText(c.text, c.order, c.values), c.result) << platform::toUtf8(c.text);
}

}  // namespace
