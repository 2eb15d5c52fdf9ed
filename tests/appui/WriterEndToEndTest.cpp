// The Writer card end to end on the headless stage, against the local text service over real
// HTTP: a typed text with a spelling, a grammar and a style error and the characters "<" and
// "&", the check, the three marks in their colours, a tap on one, its suggestions, one applied,
// then the copy: the clipboard holds exactly the field's text and the copy popup opens.
// Screenshots go to the build directory.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/components/ChoicesPanel.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesPanelTitle.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesScroller.hpp"
#include "lexiquill/gui/components/panels/choices/CorrectionItem.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/screens/LexiquillEditable.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::EditArea;
using lexiquill::Globals;
using pimora::ScreenManager;
using platform::String;

// A Writer screen as the app's next screens will have it: the common header and the card under it.
class TestWriterScreen : public lexiquill::LexiquillEditable {
public:
    explicit TestWriterScreen(platform::MakeKey makeKey)
        : LexiquillEditable(makeKey, u"WriterScreen", {u"Writer"}, String(u"SWEEP_LEFT")) {}
    void init() override {
        LexiquillEditable::init();
        const int32_t searchHeight = pimora::ScalingFactors::getScaleNum(60);
        card = platform::make<EditArea>(u"writerEditArea", Globals::INPUT_TEXT_GAP_FROM_SEARCH + searchHeight);
        addChild(card);
        card->setX(std::round((pimora::GuiModuleSettings::STAGE_WIDTH - card->cardWidth()) / 2));
        card->setY(headerBottom() + pimora::ScalingFactors::getScaleNum(20) + Globals::MENU_BTN_GAP);
    }
    void reset() override {
        LexiquillEditable::reset();
        addChild(menuButton());
        card->reset();
        lexiquill::GraphicManager::Instance().currentEditArea = card;
        card->autoFocus();
    }
    std::shared_ptr<EditArea> card;
};

class WriterEndToEndTest : public AppFixture {
protected:
    bool scriptedNetwork() const override { return false; }
    // The app started with the test's Writer screen, and that screen shown; null when it is not.
    std::shared_ptr<TestWriterScreen> openWriter() {
        std::shared_ptr<TestWriterScreen> writer;
        lexiquill::LexiquillMobile::Options options;
        options.screens.push_back([&] {
            writer = platform::make<TestWriterScreen>();
            return writer;
        });
        if (!boot(std::move(options))) return nullptr;
        ScreenManager::Instance().gotoScreen(u"WriterScreen");
        advance(1200);
        return currentScreen() == u"WriterScreen" ? writer : nullptr;
    }
    // The colour of the field's text at a character.
    uint32_t colourAt(EditArea& card, long index) {
        return *card.input()->textField()->getTextFormat(index, index + 1).color;
    }
};

TEST_F(WriterEndToEndTest, CheckMarksTapsAppliesAndCopies) {
    const auto writer = openWriter();
    ASSERT_TRUE(writer);
    auto& card = *writer->card;
    ASSERT_EQ(lexiquill::GraphicManager::Instance().currentEditArea.get(), &card);

    // Typed into the focused field.
    const String typed = u"We will recieve a apple in order to share it: 3 < 4 & more.";
    card.input()->forceFocusIn();
    input().textInput(typed);
    auto& field = *card.input()->textField();
    ASSERT_EQ(field.text(), typed);
    EXPECT_TRUE(card.scrollbar()->visible());
    EXPECT_TRUE(screenshot(screenshotPath("01-writer-typed.png")));

    // The check: read-only at once, then the reply marks the text.
    tapCentre(*card.correctionBtn());
    EXPECT_FALSE(field.isInput());
    ASSERT_TRUE(runUntil([&] { return card.showingCorrections(); }, 20000));
    advance(100);
    auto& parser = lexiquill::TextParserManager::Instance();
    ASSERT_EQ(parser.words.size(), 3u) << platform::toUtf8(card.colorfulText.value_or(u""));
    EXPECT_EQ(field.text(), typed);  // the marks show the same text, "<" and "&" included
    const long spelling = static_cast<long>(typed.find(u"recieve"));
    const long grammar = static_cast<long>(typed.find(u"a apple"));  // the article is marked
    const long style = static_cast<long>(typed.find(u"in order to"));
    EXPECT_EQ(colourAt(card, spelling + 1), 0xAF2900u);
    EXPECT_EQ(colourAt(card, grammar), 0x07AF00u);
    EXPECT_EQ(colourAt(card, grammar + 2), 0x888888u);
    EXPECT_EQ(colourAt(card, style + 3), 0x0052AFu);
    EXPECT_EQ(colourAt(card, static_cast<long>(typed.find(u"share"))), 0x888888u);
    // The first correction is shown: spelling, with the Enrichment button greyed.
    ASSERT_TRUE(card.currentCorrectionDesc);
    EXPECT_EQ(card.currentCorrectionDesc->type.value_or(u""), u"spelling");
    EXPECT_FALSE(card.enrichmentBtn()->enabled());
    EXPECT_TRUE(card.correctionArea()->parent());
    EXPECT_FALSE(card.correctionBtn()->visible());
    EXPECT_TRUE(screenshot(screenshotPath("02-writer-marked.png")));

    // A tap on the grammar mark shows its correction and its suggestions.
    const auto box = field.getCharBoundaries(grammar);
    ASSERT_TRUE(box);
    tapAt(field, box->x + box->width / 2, box->y + box->height / 2);
    ASSERT_TRUE(card.currentCorrectionDesc);
    ASSERT_EQ(card.currentCorrectionDesc->type.value_or(u""), u"grammar");
    EXPECT_TRUE(card.enrichmentBtn()->enabled());
    EXPECT_EQ(card.correctionArea()->title()->label()->htmlText().value_or(u""),
              u"Choose <font color=\"#7af00\">Grammar</font> Correction");
    const auto& rows = card.correctionArea()->mainArea()->list()->items();
    ASSERT_FALSE(rows.empty());
    auto first = std::dynamic_pointer_cast<lexiquill::CorrectionItem>(rows.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->label()->text(), u"an");
    EXPECT_TRUE(screenshot(screenshotPath("03-writer-grammar.png")));

    // Applying it: the text is corrected and the next mark (style) is shown.
    tapCentre(*first);
    const String corrected = u"We will recieve an apple in order to share it: 3 < 4 & more.";
    EXPECT_EQ(field.text(), corrected);
    ASSERT_TRUE(card.currentCorrectionDesc);
    EXPECT_EQ(card.currentCorrectionDesc->type.value_or(u""), u"style");
    EXPECT_EQ(parser.words.size(), 2u);

    // The copy: exactly the field's text, and the copy popup.
    tapCentre(*card.copyTextBtn());
    EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), corrected);
    advance(600);
    EXPECT_EQ(currentScreen(), u"CopyClipboardPopuop");
    EXPECT_TRUE(screenshot(screenshotPath("04-writer-copied.png")));

    // The popup closes on a tap and the card is back to editing, the typed characters intact.
    input().tap(5, 5);
    EXPECT_EQ(currentScreen(), u"WriterScreen");
    EXPECT_FALSE(card.showingCorrections());
    EXPECT_TRUE(field.isInput());
    EXPECT_EQ(field.text(), corrected);
    EXPECT_EQ(colourAt(card, spelling + 1), 0x888888u);
}

// A paste, or a cut through an emoji, can leave half a surrogate pair in the text: the check
// still marks the errors at their places and the copy gives the text with U+FFFD for the half.
TEST_F(WriterEndToEndTest, ATextWithHalfAnEmojiIsCheckedMarkedAndCopied) {
    const auto writer = openWriter();
    ASSERT_TRUE(writer);
    auto& card = *writer->card;
    auto& field = *card.input()->textField();
    auto& parser = lexiquill::TextParserManager::Instance();

    const char16_t hi = 0xD83D, lo = 0xDE00;
    const String errors = u"We will recieve a apple in order to share it.";
    const String texts[] = {
        String(u"Look ") + hi + u" " + errors,  // a high half inside
        String(1, lo) + errors,                 // a low half first
        errors + u" " + hi,                     // an emoji cut at the end
        String{lo, hi, u' '} + errors,          // two halves the wrong way round
    };
    for (const String& typed : texts) {
        const String shown = platform::toWellFormed(typed);
        const std::string what = platform::toUtf8(shown);
        card.onEdit();
        field.setText(u"");
        input().textInput(typed);
        tapCentre(*card.correctionBtn());
        ASSERT_TRUE(runUntil([&] { return card.showingCorrections(); }, 20000)) << what;
        advance(100);
        EXPECT_EQ(parser.words.size(), 3u) << what;
        const long spelling = static_cast<long>(typed.find(u"recieve"));
        const long grammar = static_cast<long>(typed.find(u"a apple"));
        const long style = static_cast<long>(typed.find(u"in order to"));
        EXPECT_EQ(colourAt(card, spelling + 1), 0xAF2900u) << what;
        EXPECT_EQ(colourAt(card, spelling - 2), 0x888888u) << what;
        EXPECT_EQ(colourAt(card, grammar), 0x07AF00u) << what;
        EXPECT_EQ(colourAt(card, grammar + 2), 0x888888u) << what;
        EXPECT_EQ(colourAt(card, style + 3), 0x0052AFu) << what;
        EXPECT_EQ(colourAt(card, static_cast<long>(typed.find(u"share"))), 0x888888u) << what;

        tapCentre(*card.copyTextBtn());
        EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), shown) << what;
        advance(600);
        EXPECT_EQ(currentScreen(), u"CopyClipboardPopuop") << what;
        input().tap(5, 5);
        EXPECT_EQ(currentScreen(), u"WriterScreen") << what;
    }
}

}  // namespace
}  // namespace appuitest
