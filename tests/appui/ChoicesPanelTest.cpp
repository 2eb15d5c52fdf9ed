// The choices panel in the Writer card: the title by type, the rows of replacements and alerts,
// and which taps apply a suggestion.
#include <gtest/gtest.h>

#include "lexiquill/gui/components/ChoicesPanel.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesPanelTitle.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesScroller.hpp"
#include "lexiquill/gui/components/panels/choices/CorrectionItem.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/descriptors/WordLinedDesc.hpp"
#include "platform/core/Json.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::CorrectionItem;
using lexiquill::TextParserManager;
using platform::String;

class ChoicesPanelTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A failed start-up ends SetUp here, and the test body is then not run, so tests can rely
        // on card being set.
        ASSERT_TRUE(boot());
        card = platform::make<lexiquill::EditArea>(u"writerEditArea", 100);
        stage().addChild(card);
        // The test makes this card itself, so it also has to register it as the current one.
        lexiquill::GraphicManager::Instance().currentEditArea = card;
    }
    static std::shared_ptr<lexiquill::CorrectionDesc> correction(const String& json) {
        return lexiquill::CorrectionDesc::fromObj(platform::parseJson(json));
    }
    // One open mark for the correction over "a" in "x a y", shown in correction mode.
    void openMark(const std::shared_ptr<lexiquill::CorrectionDesc>& c) {
        // The parser is a singleton, so its word list and its index are both replaced and hold the
        // same mark. The eventID ties that mark to the correction. In "x a y" the word sits at
        // position 2, matching the fromPos 2 and toPos 3 the tests use.
        auto& parser = TextParserManager::Instance();
        auto mark = std::make_shared<lexiquill::WordLinedDesc>();
        mark->eventID = c->eventID;
        mark->originalWord = u"a";
        mark->wordWrap = TextParserManager::plainMark(c->eventID, 0x07AF00, u"a");
        mark->wordWrapSign = TextParserManager::highlightedMark(c->eventID, 0x07AF00, u"a");
        parser.words = {mark};
        parser.wordsByID = {{c->eventID, mark}};
        card->replace(u"x " + mark->wordWrap + u" y");
        // Comes last, because a correction whose mark is not open leaves the card in editing mode.
        card->showCorrections(c);
    }
    std::shared_ptr<CorrectionItem> row(size_t i) {
        // at() throws for an index past the last row, and the cast gives null for an item of
        // another class.
        return std::dynamic_pointer_cast<CorrectionItem>(card->correctionArea()->mainArea()->list()->items().at(i));
    }
    void tapRow(const CorrectionItem& item, double dragBy = 0) {
        // Presses 20 units from the row's left edge at half its height, converted to stage
        // coordinates, as the input takes those.
        const auto p = item.localToGlobal(platform::Point(20, item.height() / 2));
        input().pointerMove(p.x, p.y);
        input().pointerDown(p.x, p.y);
        // A drag moves while pressed and is released at the new place; with 0 there is no move
        // between press and release, which makes a plain tap.
        if (dragBy != 0) input().pointerMove(p.x + dragBy, p.y);
        input().pointerUp(p.x + dragBy, p.y);
    }
    std::shared_ptr<lexiquill::EditArea> card;
};

TEST_F(ChoicesPanelTest, TheTitleNamesTheTypeInItsColour) {
    struct Case {
        String type;
        String html;
    };
    // The type is pasted into the JSON as it stands, so it brings its own quotes and the last case
    // is a real null. Colours appear in hex without leading zeros: 0x07AF00 becomes #7af00, and no
    // type gives #0.
    const std::vector<Case> cases = {
        {u"\"grammar\"", u"Choose <font color=\"#7af00\">Grammar</font> Correction"},
        {u"\"spelling\"", u"Choose <font color=\"#af2900\">Spelling</font> Correction"},
        {u"\"style\"", u"<font color=\"#52af\">Style</font> Suggestion, click Enrichment for more"},
        {u"null", u"Choose <font color=\"#0\"></font> Correction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.type));
        auto corr = correction(u"{\"fromPos\":2,\"toPos\":3,\"word\":\"a\",\"suggestions\":[{\"replace\":\"an\",\"type\":" +
                               c.type + u"}]}");
        // Updates the panel directly, so no open mark is needed. One card serves each case, so
        // every title must fully replace the one before.
        card->correctionArea()->update(corr->type, corr);
        EXPECT_EQ(card->correctionArea()->title()->label()->htmlText().value_or(u""), c.html);
    }
}

TEST_F(ChoicesPanelTest, RowsShowReplacementsAndInertAlertsAndOnlyATapThatEndsNoDragApplies) {
    auto c = correction(
        u"{\"fromPos\":2,\"toPos\":3,\"word\":\"a\",\"suggestions\":["
        u"{\"replace\":\"an\",\"type\":\"grammar\"},{\"alert\":\"Use an before a vowel\",\"type\":\"grammar\"},"
        u"{\"replace\":\"\",\"type\":\"grammar\"}]}");
    openMark(c);
    ASSERT_TRUE(card->showingCorrections());
    auto& list = *card->correctionArea()->mainArea();
    // Stops the test before row() is asked for an item that is not there.
    ASSERT_EQ(list.list()->items().size(), 3u);
    // Ids count from 1 while rows are indexed from 0.
    EXPECT_EQ(row(0)->id(), u"correction_1");
    EXPECT_EQ(row(0)->label()->text(), u"an");
    EXPECT_TRUE(row(0)->enable);
    EXPECT_EQ(row(1)->label()->text(), u"Use an before a vowel");
    EXPECT_FALSE(row(1)->enable);
    EXPECT_EQ(row(2)->label()->text(), u" ");  // an empty replacement is one blank
    EXPECT_LE(row(0)->height(), std::max(list.rowHeight(), row(0)->label()->height()));

    auto& field = *card->input()->textField();
    // Copied before the taps as the text to compare with. The taps that must change nothing come
    // first, since the one that applies also closes the panel.
    const String marked = field.text();
    tapRow(*row(1));
    EXPECT_EQ(field.text(), marked);  // an alert applies nothing
    // Pressed on the row but released 60 further right, so it counts as a drag even though this
    // row is enabled.
    tapRow(*row(0), 60);
    EXPECT_EQ(field.text(), marked);  // the end of a drag applies nothing
    EXPECT_TRUE(card->showingCorrections());
    tapRow(*row(0));
    // The mark over "a" is replaced by "an" and the text around it stays.
    EXPECT_EQ(field.text(), u"x an y");
    EXPECT_FALSE(card->showingCorrections());  // the only mark: back to editing
}

}  // namespace
}  // namespace appuitest
