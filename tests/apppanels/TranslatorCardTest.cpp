// The Translator card on the scripted transport: the translation request's five URL-encoded
// keys, the reply's part after "translation", the failure paths (a reply without it, an I/O
// error), the source pane's snapshot while covered and its return 800 ms into later visits,
// and the language chooser's names.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/LangItem.hpp"
#include "lexiquill/gui/components/ChooseLang.hpp"
#include "lexiquill/gui/components/ChooseLangBtn.hpp"
#include "lexiquill/gui/components/FromTranslator.hpp"
#include "lexiquill/gui/components/ToTranslator.hpp"
#include "lexiquill/gui/components/TranslatorEditArea.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/LangPopup.hpp"
#include "lexiquill/screens/TranslatorScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/net/URLVariables.hpp"
#include "platform/system/Trace.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::Globals;
using lexiquill::TranslatorEditArea;
using platform::String;

// Serves both as the address given to the app and as the key under which replies are scripted; the
// two must be the same text or the scripted reply is not found.
constexpr const char* kTranslator = "http://translate.test/translator/alphabetic_full_text_client_google.php";

class TranslatorCardTest : public AppFixture {
protected:
    // The address is put in the environment before the app boots, so it is in place for anything
    // that reads it from then on. The card is then made the current edit area, as the Translator
    // screen does with its own card, and reset to get its source pane.
    void SetUp() override {
        AppFixture::SetUp();
        env = std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_TRANSLATOR_URL", kTranslator);
        ASSERT_TRUE(boot());
        card = platform::make<TranslatorEditArea>(u"translatorEditArea", Globals::INPUT_TEXT_GAP_FROM_SEARCH + 60);
        stage().addChild(card);
        lexiquill::GraphicManager::Instance().currentEditArea = card;
        card->reset();
        EXPECT_EQ(Globals::fromTranslate(), nullptr);  // the pane comes 100 ms later
        // Passes the 100 ms after which the pane is made; the tests use the pane without further
        // checks.
        advance(150);
        ASSERT_TRUE(card->fromTranslate());
    }
    // The reverse of the set-up: the app goes down while the address is still set, and only then
    // is the variable released.
    void TearDown() override {
        AppFixture::TearDown();
        env.reset();
    }
    // Scripts the endpoint's reply and translates the text.
    void translate(const String& text, platform::ScriptedReply reply) {
        // The reply has to be scripted before the click, because the click sends the request.
        platform::ScriptedTransport::instance().script(kTranslator, std::move(reply));
        card->fromTranslate()->input()->setText(text);
        card->correctionBtn()->simulateClick();
        // Waits for the request to end, whether it succeeded or failed. A timeout here leaves only
        // this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(runUntil([&] { return !card->requestInFlight(); }, 5000));
        advance(50);
    }
    // Gives the latest request's address, or an empty text when nothing has been sent, which then
    // fails the caller's prefix check instead of reading past the list.
    std::string lastUrl() const {
        const auto& requests = platform::ScriptedTransport::instance().requests();
        return requests.empty() ? std::string() : requests.back().url;
    }
    bool loadingShown() const { return pimora::ScreenManager::Instance().loadingLayer()->numChildren() > 0; }
    // The input field's stage pointer tells whether the live field is displayed; the pane itself
    // may stay in place with its snapshot while the field is off.
    bool paneOnStage() const { return card->fromTranslate()->input()->stage() != nullptr; }

    // Held by pointer so that TearDown can choose the moment at which the variable is released.
    std::unique_ptr<testsupport::ScopedEnv> env;
    std::shared_ptr<TranslatorEditArea> card;
};

// Sends awkward texts and decodes the query again, so what counts is that each value survives the
// round trip and not how it is spelled in the address.
TEST_F(TranslatorCardTest, TheRequestCarriesFiveEncodedKeysWithFullLanguageNames) {
    struct Case {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
    };
    // The first text holds the characters that would break a query if sent raw: & and = would
    // split it, + could come back as a space and %20 would be decoded. An empty text must still be
    // sent with all its keys, even with the same language on both sides.
    const Case cases[] = {
        {u"¿Dónde está la playa? a&b=c+d %20", u"Spanish", u"English"},
        {u"", u"Chinese (Simplified)", u"Chinese (Simplified)"},
        {u"line one\nline two <b>", u"English", u"Spanish"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        // Languages are chosen before the click, so that the request carries this case's pair and
        // not the last one's.
        card->chooseLang()->onChooseFrom(c.from);
        card->chooseLang()->onChooseTo(c.to);
        // Any reply with the marker will do here; it keeps the case off the failure path.
        translate(c.text, platform::ScriptedReply::text("translationx"));
        const std::string url = lastUrl();
        // Searching backwards from position 0 is a test for a prefix. It has to stop the test on
        // failure because the substring below relies on that length.
        ASSERT_EQ(url.rfind(std::string(kTranslator) + "?", 0), 0u) << url;
        const std::string query = url.substr(std::string(kTranslator).size() + 1);
        // Every value is encoded: nothing outside the unreserved set but the separators.
        EXPECT_EQ(query.find_first_of(" +<>\n?\x80\xff"), std::string::npos) << query;
        // Five keys need four separators; more would mean that an ampersand from the text got
        // through unencoded.
        EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 4);
        const platform::URLVariables keys(platform::fromUtf8(query));
        EXPECT_EQ(keys.pairs().size(), 5u);
        EXPECT_EQ(keys.valueOf(u"uid"), Globals::translatorUID);
        EXPECT_EQ(keys.valueOf(u"distId"), u"0");
        EXPECT_EQ(keys.valueOf(u"text"), c.text);
        // The full name is expected, although the chooser's button shows only its first ten
        // characters.
        EXPECT_EQ(keys.valueOf(u"from"), c.from);
        EXPECT_EQ(keys.valueOf(u"to"), c.to);
    }
    EXPECT_EQ(Globals::translatorUID, u"4810273695");
}

// Covers where the reply is cut: right after the first "translation", with everything behind it
// kept, including a leading space and a second "translation". The marker with nothing after it is
// a valid, empty result and not a failure.
TEST_F(TranslatorCardTest, TheReplyAfterTheFirstTranslationIsShown) {
    struct Case {
        std::string reply;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"translationWhere is the beach?", u"Where is the beach?"},
        {"ignored translation one translation two", u" one translation two"},
        {"translation", u""},
    };
    EXPECT_EQ(card->text(), u"");  // nothing to copy before the first reply
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        translate(u"x", platform::ScriptedReply::text(c.reply));
        EXPECT_EQ(card->text(), c.shown);
        // A question mark stands in for missing HTML, so the empty case passes only if an empty
        // text was really set.
        EXPECT_EQ(card->toTranslate()->textTQ()->htmlText().value_or(u"?"), c.shown);
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(paneOnStage());
    }
    // The translation is a remote text: its field takes no links.
    ASSERT_TRUE(card->toTranslate()->textTQ()->m_textField);
    EXPECT_FALSE(card->toTranslate()->textTQ()->m_textField->linksEnabled());
}

// A failed request must keep the earlier translation, remove the loading layer and give the pane
// back, or the user could not type again.
TEST_F(TranslatorCardTest, FailuresLeaveTheOutputAndBringThePaneBack) {
    // Puts a known result in place first; without it, keeping the output could not be told from
    // never setting it.
    translate(u"uno", platform::ScriptedReply::text("translationone"));
    ASSERT_EQ(card->text(), u"one");
    struct Case {
        const char* what;
        platform::ScriptedReply reply;
        // How many lines saying that the reply holds no translation are expected: one when a reply
        // came without the marker, none when no reply came.
        size_t warnings;
    };
    const Case cases[] = {
        {"no translation in the reply", platform::ScriptedReply::text("<html>Service down</html>"), 1},
        {"I/O error", platform::ScriptedReply::fail(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the second count does not include the first case's
        // warning.
        traced.clear();
        translate(u"dos", c.reply);
        EXPECT_EQ(card->text(), u"one");
        EXPECT_EQ(tracedCount(u"holds no translation"), c.warnings);
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(paneOnStage());
    }
}

TEST_F(TranslatorCardTest, ThePaneIsASnapshotWhileCoveredAndReturns800msIntoLaterVisits) {
    auto pane = card->fromTranslate();
    EXPECT_EQ(Globals::fromTranslate(), pane);
    EXPECT_TRUE(paneOnStage());
    pane->input()->setText(u"hola");

    // Hiding swaps the live input for a bitmap of the pane's view width, placed inside the pane
    // itself.
    pane->hide();
    EXPECT_FALSE(paneOnStage());
    ASSERT_TRUE(pane->bmp());
    EXPECT_EQ(pane->bmp()->parent(), pane.get());
    EXPECT_EQ(pane->bmp()->bitmapData()->width(), pane->viewWdt());
    pane->show();
    EXPECT_TRUE(paneOnStage());
    // The bitmap is only detached on return, not dropped, which is why it can still be asked for
    // its parent.
    EXPECT_EQ(pane->bmp()->parent(), nullptr);

    // Leaving: the screen clears the pane and forgets it; a visit gives it back 800 ms later.
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "left again before 800 ms" : "stays");
        // Done by hand in place of the screen's leaving: the card is cleared, then the pane, then
        // the global reference. The round that stays runs first, so the pane is back on stage when
        // the second round takes it away.
        card->clear();
        pane->clear();
        Globals::fromTranslate() = nullptr;
        EXPECT_FALSE(paneOnStage());
        card->reset();
        // On a later visit the pane already exists, so it is registered at once, unlike the first
        // reset, which leaves the reference null until the pane is made.
        EXPECT_EQ(Globals::fromTranslate(), pane);
        // 700 ms is just short of the 800 ms return, and the 200 ms further down takes the clock
        // to 900, past it.
        advance(700);
        EXPECT_FALSE(paneOnStage());
        // Clearing must call off the pending return, or the input would come up over whichever
        // screen follows.
        if (leaveEarly) card->clear();
        advance(200);
        EXPECT_EQ(paneOnStage(), !leaveEarly);
        // What the user typed survives in both rounds, also while the input is off the stage.
        EXPECT_EQ(pane->text(), u"hola");
    }
}

TEST_F(TranslatorCardTest, TheCopyPopupCoversThePaneWithItsSnapshot) {
    card->copyTextBtn()->simulateClick();  // nothing to copy yet: no popup
    // The same wait that the popup needs further down, so one opened by mistake would have had
    // time to cover the pane.
    advance(600);
    EXPECT_TRUE(paneOnStage());
    translate(u"gato", platform::ScriptedReply::text("translationcat"));
    card->copyTextBtn()->simulateClick();
    // The pane gives way at the click itself, before the popup has become the current screen.
    EXPECT_FALSE(paneOnStage());
    EXPECT_EQ(card->fromTranslate()->bmp()->parent(), card->fromTranslate().get());
    advance(600);
    EXPECT_EQ(currentScreen(), u"CopyClipboardPopuop");
    // A tap in the corner, outside the popup, closes it.
    input().tap(5, 5);
    advance(600);
    EXPECT_NE(currentScreen(), u"CopyClipboardPopuop");
    EXPECT_TRUE(paneOnStage());
}

TEST_F(TranslatorCardTest, TheCopyPopupAsksForItsInterstitialBeforeThePaneComesBack) {
    translate(u"gato", platform::ScriptedReply::text("translationcat"));
    card->copyTextBtn()->simulateClick();
    advance(600);
    ASSERT_EQ(currentScreen(), u"CopyClipboardPopuop");
    // With ads on and no waterfall ready, the ask fails at once with its line: the pane is
    // read at that moment.
    Globals::SHOW_ADS = true;
    // Gets one entry for each ask, holding whether the pane was on stage at that moment; the list
    // therefore checks the number of asks as well as their order.
    std::vector<bool> paneAtTheAsk;
    // The new sink goes on filling the fixture's list of traced lines, and reads the pane from
    // inside the trace call because afterwards the order could no longer be seen.
    platform::Trace::setSink([&](const String& line) {
        traced.push_back(line);
        if (line.find(u"Failed to get Interstitial") != String::npos) paneAtTheAsk.push_back(paneOnStage());
    });
    input().tap(5, 5);
    // Exactly one ask, made while the pane was still off. No time is advanced after the tap, so
    // the pane's return just after it belongs to the same step.
    EXPECT_EQ(paneAtTheAsk, std::vector<bool>{false});
    EXPECT_TRUE(paneOnStage());
}

TEST_F(TranslatorCardTest, TheChooserKeepsFullNamesAndShowsTenCharacters) {
    auto& chooser = *card->chooseLang();
    EXPECT_EQ(chooser.from(), u"Spanish");
    EXPECT_EQ(chooser.to(), u"English");
    EXPECT_EQ(chooser.lang1Btn()->id(), u"ChangeLangBtn_From");
    EXPECT_EQ(chooser.lang2Btn()->id(), u"ChangeLangBtn_To");
    chooser.onChooseTo(u"Chinese (Simplified)");
    EXPECT_EQ(chooser.to(), u"Chinese (Simplified)");
    // Ten characters count the space and the bracket: seven letters, a space, "(" and "S". Only
    // the label is cut, while the chooser's own value above stays whole.
    EXPECT_EQ(chooser.lang2Btn()->title()->text(), u"Chinese (S");
    EXPECT_EQ(chooser.lang1Btn()->title()->text(), u"Spanish");
    // "From:" and its button on the left; "To:" and its button flush right.
    EXPECT_EQ(chooser.fromTitle()->x(), 0);
    // Half a unit of tolerance leaves room for rounding of the measured title widths.
    EXPECT_NEAR(chooser.lang1Btn()->x(), chooser.fromTitle()->width(), 0.5);
    EXPECT_NEAR(chooser.lang2Btn()->x(), chooser.toTitle()->x() + chooser.toTitle()->width(), 0.5);
    EXPECT_GT(chooser.toTitle()->x(), chooser.lang1Btn()->x());
    const auto& btn = *chooser.lang2Btn();
    EXPECT_GT(btn.icon()->x(), btn.title()->x() + btn.title()->width());
}

TEST_F(TranslatorCardTest, OnTheScreenAPopupRowAnswersTheButtonThatOpenedIt) {
    auto& screens = pimora::ScreenManager::Instance();
    screens.gotoScreen(lexiquill::TranslatorScreen::ID);
    // Covers the change of screen and the pane's later creation, both of which must be over before
    // the card is used.
    advance(1200);
    auto screen = std::dynamic_pointer_cast<lexiquill::TranslatorScreen>(screens.getScreenByID(lexiquill::TranslatorScreen::ID));
    ASSERT_TRUE(screen);
    // The screen has a card of its own, which takes over as current edit area from the one that
    // the fixture made.
    const auto& onScreen = screen->card();
    EXPECT_EQ(lexiquill::GraphicManager::Instance().currentEditArea, onScreen);
    ASSERT_TRUE(onScreen->fromTranslate());
    EXPECT_EQ(Globals::fromTranslate(), onScreen->fromTranslate());
    auto& chooser = *onScreen->chooseLang();
    auto popup = std::dynamic_pointer_cast<lexiquill::LangPopup>(screens.getScreenByID(lexiquill::LangPopup::ID));
    ASSERT_TRUE(popup);
    // Bounds are taken in the object's own coordinates, so the middle has to be mapped to the
    // stage before the pointer can use it.
    auto centre = [&](const platform::DisplayObject& o) {
        const auto b = o.getBounds(&o);
        return o.localToGlobal(platform::Point(b.x + b.width / 2, b.y + b.height / 2));
    };
    // A click as the pointer layer raises it on a control.
    auto click = [](platform::DisplayObject& o) { o.dispatchEvent(std::make_shared<platform::MouseEvent>(platform::MouseEvent::CLICK)); };
    // Opens the chooser from one button, then clicks a row, optionally in the middle of a drag. A
    // failed assertion inside returns from this helper only.
    auto choose = [&](lexiquill::ChooseLangBtn& button, size_t row, double dragBy) {
        click(button);
        EXPECT_EQ(onScreen->fromTranslate()->input()->stage(), nullptr);
        advance(600);
        ASSERT_EQ(currentScreen(), lexiquill::LangPopup::ID);
        if (dragBy != 0) {
            // A drag across the rows: the pointer travelled since the press.
            const auto q = centre(*popup->langs().at(row));
            // The press is left unreleased while the row is clicked, so the row sees how far the
            // pointer has travelled and can ignore the click.
            input().pointerMove(q.x, q.y);
            input().pointerDown(q.x, q.y);
            input().pointerMove(q.x, q.y + dragBy);
        }
        click(*popup->langs().at(row));
        if (dragBy != 0) {
            // Measured again because the drag may have scrolled the rows since the press.
            const auto q = centre(*popup->langs().at(row));
            input().pointerUp(q.x, q.y + dragBy);
        }
        advance(600);
    };
    // The button pressed decides which side the shared popup sets: row 1 changes "to" and leaves
    // "from" at Spanish, and row 3 below does the reverse.
    choose(*chooser.lang2Btn(), 1, 0);
    EXPECT_EQ(chooser.to(), u"French");
    EXPECT_EQ(chooser.from(), u"Spanish");
    EXPECT_EQ(currentScreen(), lexiquill::TranslatorScreen::ID);
    EXPECT_NE(onScreen->fromTranslate()->input()->stage(), nullptr);
    choose(*chooser.lang1Btn(), 3, 0);
    EXPECT_EQ(chooser.from(), u"German");
    EXPECT_EQ(chooser.to(), u"French");
    // A drag across the rows picks nothing.
    choose(*chooser.lang1Btn(), 2, 80);
    EXPECT_EQ(chooser.from(), u"German");
    // With nothing picked the popup may still be open, and it has to be closed before the screen
    // is left.
    if (currentScreen() == lexiquill::LangPopup::ID) input().back();
    advance(600);

    // Leaving the screen takes the pane off the stage and forgets it.
    screens.gotoScreen(u"MainMenuScreen");
    advance(1200);
    // Only the global reference is dropped; the card keeps its pane for the next visit, which is
    // why it can still be asked for its stage.
    EXPECT_EQ(Globals::fromTranslate(), nullptr);
    EXPECT_EQ(onScreen->fromTranslate()->input()->stage(), nullptr);
}

}  // namespace
}  // namespace appuitest
