// The back key on the Enrichment screen, against the local text service: it brings the Writer
// card back in correction mode at the mark the screen was opened from, as "Corrections" does,
// and the Writer's own back key then leads to the main menu.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/ChoicesPanel.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/screens/EnrichmentScreen.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

class EnrichmentBackTest : public ScreensFixture {
protected:
    bool scriptedNetwork() const override { return false; }
};

TEST_F(EnrichmentBackTest, TheBackKeyReturnsToTheCorrectionsAtTheSameMark) {
    ASSERT_TRUE(bootAt(450, 800));
    visit(lexiquill::WriterScreen::ID, 1500);
    auto card = screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID)->editArea();
    card->input()->textField()->setText(u"We will recieve a apple in order to share it.");
    card->check();
    ASSERT_TRUE(runUntil([&] { return card->showingCorrections(); }, 20000));
    advance(500);
    tapCentre(*card->correctionArea()->nextBtn());
    advance(500);
    const auto mark = card->currentCorrectionDesc;
    ASSERT_TRUE(mark && mark->type == platform::String(u"grammar"));
    tapCentre(*card->enrichmentBtn());
    advance(1200);
    ASSERT_EQ(currentScreen(), lexiquill::EnrichmentScreen::ID);

    input().back();
    advance(1200);
    EXPECT_EQ(currentScreen(), lexiquill::WriterScreen::ID);
    EXPECT_TRUE(card->showingCorrections());
    EXPECT_EQ(card->currentCorrectionDesc, mark);
    EXPECT_EQ(card->correctionArea()->parent(), card.get());
    EXPECT_FALSE(card->correctionBtn()->visible());

    input().back();
    advance(1200);
    EXPECT_EQ(currentScreen(), lexiquill::MainMenuScreen::ID);
}

}  // namespace
}  // namespace appscreenstest
