/*
 * Checks how a text and the service's corrections become marked-up text, and how the user then
 * walks through the marks and applies them. A test hands mark() a text and a list of stretches;
 * the scripted service answers with them as JSON, the parser builds the links, and the test card
 * records what it was told to show. The parser is a single shared object, so its word list, its
 * lookup by id and its current word carry over from one call to the next within a test. The later
 * tests cover its text helpers, the clipboard and the web search.
 */
#include <gtest/gtest.h>

#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/core/Json.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/system/Browser.hpp"
#include "platform/system/Clipboard.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

using lexiquill::TextParserManager;
using platform::String;

// One correction to be sent. The stretch runs from from up to but not including to, counted in
// UTF-16 units of the text as typed.
struct Fix {
    int from, to;
    std::string type;  // "" for no suggestions, "null" for a suggestion without a type
};

// Builds the service's JSON by hand. The type goes in unescaped, so it has to be a plain word. The
// word and the replacement are the same in each correction, which shows that the marks are made
// from the positions and not from the word sent.
std::string reply(const std::vector<Fix>& fixes) {
    std::string corrections;
    for (const Fix& f : fixes) {
        std::string suggestions = f.type.empty() ? "[]"
                                  : f.type == "null"
                                      ? R"([{"replace": "r", "type": null}])"
                                      : R"([{"replace": "r", "type": ")" + f.type + R"("}])";
        if (!corrections.empty()) corrections += ",";
        corrections += "{\"fromPos\":" + std::to_string(f.from) + ",\"toPos\":" + std::to_string(f.to) +
                       ",\"word\":\"w\",\"suggestions\":" + suggestions + "}";
    }
    return R"({"corrections": [)" + corrections + R"(], "info": {"writingReview": {}}})";
}

class MarkupTest : public AppcoreFixture {
protected:
    TextParserManager& parser() { return TextParserManager::Instance(); }
    // Checks the text with the service answering the corrections; the event id of the reply's
    // first correction is first.
    void mark(const String& text, const std::vector<Fix>& fixes) {
        // Has to be read before the reply is parsed, because the corrections take their numbers
        // from here on. Numbers follow the order in the reply, and a correction that is later
        // skipped uses one up too, so id(n) is the reply's n-th entry counted from 0.
        first = lexiquill::CorrectionDesc::nextEventNumber();
        serviceAnswers(reply(fixes));
        parser().parseText(text);
        advance(50);
    }
    String id(int n) const { return u"Event_" + platform::fromUtf8(std::to_string(first + n)); }
    // The link expected for one mark. The colour is written as plain lower-case hex without
    // leading zeros, so 0x07AF00 appears as 7af00 and black as 0. The word has to be passed in
    // already escaped.
    String link(int n, const char16_t* color, const String& word) const {
        return u"<a href=\"event:" + id(n) + u"\"><font color=\"#" + color + u"\">" + word + u"</font></a>";
    }
    String marked() const { return card->colorfulText.value_or(u"<none>"); }
    // The ids in the order the parser holds its words, which is from the end of the text to its
    // start.
    std::vector<String> order() {
        std::vector<String> ids;
        for (const auto& w : parser().words) ids.push_back(w->eventID);
        return ids;
    }
    uint64_t first = 0;
};

TEST_F(MarkupTest, EscapedTextAroundAndInsideTheMarks) {
    const String text = u"a < b & \"c\" teh x<y";
    // The positions refer to the typed text, where teh starts at 12 and the second < is at 17.
    // Counted in the escaped text they would land elsewhere, since &lt; alone takes four units.
    mark(text, {{12, 15, "spelling"}, {17, 18, "grammar"}});
    EXPECT_EQ(marked(), u"a &lt; b &amp; &quot;c&quot; " + link(0, u"af2900", u"teh") + u" x" +
                            link(1, u"7af00", u"&lt;") + u"y");
    // The plain text of the mark-up is the text as typed, and the marks keep the plain word.
    EXPECT_EQ(TextParserManager::removeTags(marked()), text);
    EXPECT_EQ(parser().wordsByID.at(id(1))->originalWord, u"<");
    // Besides the plain link each word has this emphasised form, with the same id and colour, and
    // its word is escaped as well.
    EXPECT_EQ(parser().wordsByID.at(id(1))->wordWrapSign,
              u"<a href=\"event:" + id(1) + u"\"><b><i><u><font color=\"#7af00\">&lt;</font></u></i></b></a>");
    EXPECT_EQ(card->shown, std::vector<String>{id(0)});
    auto response = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(parser().response);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->corrections.size(), 2u);
}

TEST_F(MarkupTest, LinkColoursByTheFirstSuggestionsType) {
    // Grammar, spelling and style have their own colours. A type that is not known gets 0, the
    // blank status colour, while a correction without suggestions or with a null type gets the
    // grey 888888.
    mark(u"aa bb cc dd ee ff", {{0, 2, "grammar"}, {3, 5, "spelling"}, {6, 8, "style"}, {9, 11, ""},
                                 {12, 14, "other"}, {15, 17, "null"}});
    EXPECT_EQ(marked(), link(0, u"7af00", u"aa") + u" " + link(1, u"af2900", u"bb") + u" " + link(2, u"52af", u"cc") +
                            u" " + link(3, u"888888", u"dd") + u" " + link(4, u"0", u"ee") + u" " +
                            link(5, u"888888", u"ff"));
}

TEST_F(MarkupTest, PositionsCountUtf16UnitsSoAnEmojiTakesTwo) {
    const String text = u"\U0001F600 teh \U0001F600";
    // The emoji takes units 0 and 1 and the space unit 2, so teh is at 3 to 6. Counted in whole
    // characters it would start at 2.
    mark(text, {{3, 6, "spelling"}});
    EXPECT_EQ(marked(), u"\U0001F600 " + link(0, u"af2900", u"teh") + u" \U0001F600");
    EXPECT_EQ(TextParserManager::removeTags(marked()), text);
}

TEST_F(MarkupTest, OutOfOrderOverlappingAndBadStretches) {
    // Text "0123456789abcdefghij" (20 units).
    mark(u"0123456789abcdefghij", {
                                      {10, 14, "style"},     // kept, shown first
                                      {0, 3, "grammar"},     // kept
                                      {2, 5, "grammar"},     // overlaps the one before: skipped
                                      {18, 21, "grammar"},   // beyond the end: skipped
                                      {6, 5, "grammar"},     // reversed: skipped
                                      {7, 7, "spelling"},    // empty: kept
                                      {7, 7, "spelling"},    // empty at the same place: skipped
                                      {14, 14, "spelling"},  // empty at the end of a kept one: kept
                                      {12, 12, "spelling"},  // empty inside a kept one: skipped
                                      {3, 3, "spelling"},    // empty at the end of [0, 3): kept
                                      {5, 7, "style"},       // ends at the empty one at 7: kept
                                      {4, 20, "style"},      // covers several kept ones: skipped
                                      {14, 16, "grammar"},   // starts at the empty one at 14: kept
                                      {15, 15, "spelling"},  // empty inside [14, 16): skipped
                                      {13, 15, "style"},     // across two kept ones: skipped
                                  });
    // Two marks may touch but not overlap, and an empty mark may sit on the border between them.
    // At 14 three meet: abcd ends, the empty mark 7 follows, and ef begins. When two overlap, the
    // one earlier in the reply stays, whatever its length or place in the text.
    EXPECT_EQ(marked(), link(1, u"7af00", u"012") + link(9, u"af2900", u"") + u"34" + link(10, u"52af", u"56") +
                            link(5, u"af2900", u"") + u"789" + link(0, u"52af", u"abcd") + link(7, u"af2900", u"") +
                            link(12, u"7af00", u"ef") + u"ghij");
    EXPECT_EQ(order(), (std::vector<String>{id(12), id(7), id(0), id(5), id(10), id(9), id(1)}));  // reverse text order
    // The mark opened first is the first in the reply, although four others come before it in the
    // text.
    EXPECT_EQ(card->shown, std::vector<String>{id(0)});
    // One line for all the skipped ones.
    EXPECT_EQ(tracedCount(u"skipped"), 1u);
    // Entries 3 and 4 of the reply, counted from 0, are the ones outside or reversed; 2, 6, 8, 11,
    // 13 and 14 overlap. That leaves seven marks.
    EXPECT_EQ(tracedCount(u"skipped 8 of 15 corrections: 2 outside the text or reversed, 6 overlapping an earlier one"), 1u);
}

TEST_F(MarkupTest, NoCorrectionsNoMarks) {
    mark(u"fine text", {{0, 4, "style"}});
    auto kept = parser().response;
    mark(u"fine text", {});
    EXPECT_EQ(card->perfect, 1);
    EXPECT_TRUE(parser().words.empty());
    EXPECT_TRUE(parser().wordsByID.empty());
    // A reply without corrections empties the word lists but does not replace the stored response,
    // which is still the one from the check before.
    EXPECT_EQ(parser().response, kept);
    // Nothing markable counts as nothing found.
    mark(u"fine", {{3, 9, "style"}});
    EXPECT_EQ(card->perfect, 2);
}

TEST_F(MarkupTest, RepliesToAnEarlierCheckOrWithoutTheWriterCardAreDropped) {
    auto& scripted = platform::ScriptedTransport::instance();
    const uint64_t base = lexiquill::CorrectionDesc::nextEventNumber();
    // The delay depends on the text: 500 ms for the slow one and 10 ms for the rest. The second
    // check therefore gets its answer first, and the first answer arrives when its text is no
    // longer the one being checked.
    scripted.scriptPrefix("http://text.test/", [](const platform::TransportRequest& request) {
        const bool slow = request.body.find("slow") != std::string::npos;
        return platform::ScriptedReply::text(reply({{0, 4, "style"}}), 200, slow ? 500 : 10);
    });
    parser().parseText(u"slow text");
    parser().parseText(u"fast text");
    advance(100);
    ASSERT_EQ(card->replaced.size(), 1u);
    EXPECT_EQ(TextParserManager::removeTags(card->replaced[0]), u"fast text");
    // The slow answer comes in during this step and is dropped with a trace; the card keeps the
    // text it has.
    advance(1000);
    EXPECT_EQ(card->replaced.size(), 1u);
    EXPECT_EQ(tracedCount(u"answers an earlier text"), 1u);
    EXPECT_EQ(parser().checkedText(), u"fast text");
    (void)base;

    for (bool noCard : {false, true}) {
        auto other = platform::make<TestCard>(false);
        // In the first pass a card that is not the Writer's is current, in the second there is
        // none. Both drop the reply, and the Writer card is not used in its place although it
        // still exists.
        lexiquill::GraphicManager::Instance().currentEditArea = noCard ? nullptr : other;
        parser().parseText(u"some text");
        advance(100);
        EXPECT_TRUE(other->replaced.empty());
        EXPECT_EQ(card->replaced.size(), 1u);
    }
    EXPECT_EQ(tracedCount(u"the Writer card is not the current card"), 2u);
}

TEST_F(MarkupTest, NextPrevAndCorrectWalkTheMarksWithoutWrapping) {
    mark(u"aaa bbb ccc", {{0, 3, "spelling"}, {4, 7, "grammar"}, {8, 11, "style"}});
    ASSERT_EQ(card->shown, std::vector<String>{id(0)});
    parser().onPrev();  // the first mark: nothing
    EXPECT_EQ(card->shown.size(), 1u);
    parser().onNext();
    parser().onNext();
    // shown gains an entry for each mark opened, so it records the whole walk; a step that does
    // nothing leaves its size unchanged.
    EXPECT_EQ(card->shown, (std::vector<String>{id(0), id(1), id(2)}));
    parser().onNext();  // the last mark: nothing
    EXPECT_EQ(card->shown.size(), 3u);
    parser().onPrev();
    EXPECT_EQ(card->shown.back(), id(1));

    // The middle mark: the next one shows.
    parser().correct(u"<B>", id(1));
    EXPECT_EQ(card->shown.back(), id(2));
    // An applied mark leaves the list, and the walk then steps over its text: from now on the
    // neighbours are marks 0 and 2.
    EXPECT_EQ(order(), (std::vector<String>{id(2), id(0)}));
    // The replacement is escaped on its way into the mark-up, so a text that looks like a tag
    // comes out again as typed.
    EXPECT_EQ(TextParserManager::removeTags(marked()), u"aaa <B> ccc");
    // The last mark in the text with another open: the walk goes on from the first.
    parser().correct(u"C", id(2));
    EXPECT_EQ(card->shown.back(), id(0));
    EXPECT_EQ(parser().currentWord, parser().wordsByID.at(id(0)));
    // The only mark: back to editing.
    parser().correct(u"", id(0));
    EXPECT_EQ(card->edits, 1);
    EXPECT_EQ(parser().currentWord, nullptr);
    EXPECT_TRUE(parser().words.empty());
    EXPECT_EQ(marked(), u" &lt;B&gt; C");
    // A stale mark is ignored.
    const size_t shown = card->shown.size();
    // This mark was applied further up and its id is no longer in the list. The call opens nothing
    // and leaves a trace.
    parser().correct(u"x", id(1));
    EXPECT_EQ(card->shown.size(), shown);
    EXPECT_EQ(tracedCount(u"no longer open"), 1u);
}

TEST_F(MarkupTest, OneMarkAppliedReturnsToEditing) {
    mark(u"teh", {{0, 3, "spelling"}});
    parser().correct(u"the", id(0));
    EXPECT_EQ(card->edits, 1);
    EXPECT_EQ(marked(), u"the");
}

TEST_F(MarkupTest, MarksWithSimilarIdsAreReplacedByTheirOwn) {
    // Ten marks: applying the one of "Event_..1" must not touch "Event_..10"-like ids.
    std::vector<Fix> fixes;
    String text;
    // Twelve one-letter marks at the even positions 0, 2 and so on up to 22, so the ids run on
    // over twelve numbers. If first were 0, Event_1 would also be the start of Event_10 and
    // Event_11.
    for (int i = 0; i < 12; ++i) {
        fixes.push_back({i * 2, i * 2 + 1, "spelling"});
        text += u"x ";
    }
    mark(text, fixes);
    parser().correct(u"Y", id(1));
    String expected;
    for (int i = 0; i < 12; ++i) expected += (i == 1 ? u"Y" : u"x") + String(u" ");
    EXPECT_EQ(TextParserManager::removeTags(marked()), expected);
    EXPECT_EQ(parser().words.size(), 11u);
}

TEST_F(MarkupTest, OccurrenceHelpers) {
    // count is how often the word occurs, and index is where its n-th occurrence starts, with n
    // counted from 1. An occurrence that does not exist gives 0, which is also a real position, so
    // the index alone does not tell the two apart.
    struct Row {
        const char16_t* text;
        const char16_t* word;
        int count;
        int n;
        int index;
    };
    // Matches do not overlap, so aaaa holds aa twice, the second time at 2. Dots and brackets
    // stand for themselves, case matters, an empty word is not found, and an emoji counts as two
    // units: the second x is at 5.
    const Row rows[] = {
        {u"the cat the hat the", u"the", 3, 2, 8},
        {u"the cat the hat the", u"the", 3, 4, 0},
        {u"aaaa", u"aa", 2, 2, 2},
        {u"a.b (c) a.b", u"a.b", 2, 2, 8},
        {u"(c) [d]", u"[d]", 1, 1, 4},
        {u"The the", u"the", 1, 1, 4},
        {u"abc", u"", 0, 1, 0},
        {u"", u"a", 0, 1, 0},
        {u"\U0001F600x\U0001F600x", u"x", 2, 2, 5},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TextParserManager::countOccurenciesOnHTML(r.text, r.word), r.count) << platform::toUtf8(r.text);
        EXPECT_EQ(TextParserManager::finIndexOfSpecificOccurence(r.text, r.word, r.n), r.index)
            << platform::toUtf8(r.text);
    }
}

TEST_F(MarkupTest, RemoveTags) {
    EXPECT_EQ(TextParserManager::removeTags(u"<b>bold</b> &amp; <a href=\"event:x\"><font color=\"#0\">link</font></a>"),
              u"bold & link");
    // Entities are decoded after the tags are removed. The other way round, the escaped <b> would
    // be taken for a tag and lost.
    EXPECT_EQ(TextParserManager::removeTags(u"&lt;b&gt; &quot;q&quot;&nbsp;x"), u"<b> \"q\"\u00A0x");
    // A line break tag becomes a carriage return, not a line feed.
    EXPECT_EQ(TextParserManager::removeTags(u"one<br>two"), u"one\rtwo");
}

TEST_F(MarkupTest, CopyPutsTheTextOnTheClipboardAndOpensTheCopyPopup) {
    // The name has to be spelled exactly like this, since the parser opens the popup by it.
    auto popup = screen(u"CopyClipboardPopuop", u"POPUP");
    screen(u"WriterScreen");
    show(u"WriterScreen");
    // Some earlier content, so that the check below proves it was overwritten.
    platform::Clipboard::generalClipboard().setText(u"old");
    parser().saveToClipboardText(u"a <b>x</b> &amp; y");
    EXPECT_EQ(TextParserManager::getClipboardText(), u"a x & y");
    EXPECT_EQ(current(), u"CopyClipboardPopuop");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(popup->resets, 1);
    // The Writer card's own text goes exactly as typed.
    parser().saveToClipboardText(u"1 < 2 &amp; <b>", false);
    EXPECT_EQ(TextParserManager::getClipboardText(), u"1 < 2 &amp; <b>");
}

TEST_F(MarkupTest, TheWebSearchOpensByArgumentVectorWithEncodedValues) {
    std::vector<std::vector<std::string>> started;
    // The spawner takes the place of starting a browser and records the argument list, so the test
    // can look at the address as it would be handed over.
    platform::Browser::setSpawner([&started](const std::vector<std::string>& argv) { started.push_back(argv); });
    parser().navigateTo(u"a b&c=\u00FC; rm -rf ~");
    parser().navigateTo(u"");
    // A lone surrogate (a cut emoji) is searched for as U+FFFD.
    parser().navigateTo(String(u"x") + char16_t(0xD83D));
    // Has to be taken out before the test ends, because the spawner refers to the local list.
    platform::Browser::setSpawner(nullptr);
    ASSERT_EQ(started.size(), 3u);
    ASSERT_EQ(started[0].size(), 2u);
    // The address is one argument and no command line is put together, so the semicolon and blanks
    // in the query cannot split it. The query's own & and = are encoded, or they would start a new
    // parameter, and the u with umlaut becomes its two UTF-8 bytes, C3 BC.
    EXPECT_EQ(started[0][1],
              "http://search.lexiquill.app/search?q=a%20b%26c%3D%C3%BC%3B%20rm%20-rf%20~&gd=LQ4729106&searchsource=1");
    EXPECT_EQ(started[1][1], "http://search.lexiquill.app/search?q=&gd=LQ4729106&searchsource=1");
    EXPECT_EQ(started[2][1], "http://search.lexiquill.app/search?q=x%EF%BF%BD&gd=LQ4729106&searchsource=1");
}

}  // namespace
}  // namespace appcoretest
