// The Writer card above the soft keyboard: measured 800 ms after the keyboard opens (through
// the host's keyboard-size extension, or the stage's keyboard rectangle with one warning when
// there is none), every running tween ended first, check and copy taps held and only the check
// replayed 800 ms + 0.2 s after the focus left; a measurement after the focus left is dropped;
// showCorrections over an open layout leaves nothing held. The older toggle (resize) moves the
// same parts by the top it is given, ends no running tween and holds no taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/display/Stage.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

using lexiquill::EditArea;
using platform::String;

class KeyboardLayoutTest : public ScreensFixture {
protected:
    bool scriptedNetwork() const override { return false; }
    void SetUp() override {
        ScreensFixture::SetUp();
        ASSERT_TRUE(bootAt(450, 800));
        visit(lexiquill::WriterScreen::ID, 1500);
        card = screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID)->editArea();
        ASSERT_TRUE(card);
        fullRowY = card->bottomPanel()->y();
    }
    void TearDown() override {
        card.reset();
        ScreensFixture::TearDown();
    }
    double keyboardTop() { return stage().softKeyboardRect().y; }

    std::shared_ptr<EditArea> card;
    double fullRowY = 0;
};

TEST_F(KeyboardLayoutTest, ShrinksAboveTheKeyboardHoldsTapsAndReplaysOnlyTheCheck) {
    card->input()->forceFocusIn();
    ASSERT_TRUE(card->focused());
    ASSERT_GT(stage().softKeyboardRect().height, 0);
    input().textInput(u"Thiss is a test.");
    // A turn of the menu button runs when the layout opens: it jumps to its end.
    advance(600);
    lexiquill::Globals::menuBtn()->close();
    advance(180);
    EXPECT_FALSE(card->keyboardLayoutOpen());
    EXPECT_GT(lexiquill::Globals::menuBtn()->iconRotation(), -80);
    advance(40);
    ASSERT_TRUE(card->showingKeybord());
    EXPECT_EQ(lexiquill::Globals::menuBtn()->iconRotation(), -90);
    EXPECT_FALSE(card->correctionBtn()->isOpen());  // the small check picture
    advance(250);
    const double rowStageY = card->bottomPanel()->localToGlobal(platform::Point(0, 0)).y;
    const double row = card->correctionBtn()->openHeight();
    EXPECT_NEAR(rowStageY, keyboardTop() - 1.5 * row + pimora::ScalingFactors::getScaleNum(30), 1.0);
    EXPECT_LT(rowStageY, keyboardTop());
    EXPECT_TRUE(screenshot(shotPath("keyboard-layout.png")));

    // Both taps are held; the focus leaves with the tap outside the field.
    tapCentre(*card->correctionBtn());
    tapCentre(*card->copyTextBtn());
    EXPECT_TRUE(card->correctionBtn()->needToClick);
    EXPECT_TRUE(card->copyTextBtn()->needToClick);
    EXPECT_TRUE(card->input()->textField()->isInput());
    if (card->focused()) card->input()->clearforceFocusIn();
    ASSERT_FALSE(card->focused());
    advance(790);
    EXPECT_TRUE(card->showingKeybord());
    EXPECT_TRUE(card->input()->textField()->isInput());
    advance(250);
    // Whole again, and only the check ran: the field is read-only for the check; no copy.
    EXPECT_FALSE(card->showingKeybord());
    EXPECT_NEAR(card->bottomPanel()->y(), fullRowY, 0.5);
    EXPECT_TRUE(card->correctionBtn()->enable);
    EXPECT_FALSE(card->correctionBtn()->needToClick);
    EXPECT_FALSE(card->input()->textField()->isInput());
    EXPECT_TRUE(card->copyTextBtn()->needToClick);
    EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), u"");
    ASSERT_TRUE(runUntil([&] { return card->showingCorrections(); }, 20000));
}

TEST_F(KeyboardLayoutTest, ALateMeasurementIsDroppedAndWithoutTheExtensionTheStageRectangleServesWithOneWarning) {
    card->input()->forceFocusIn();
    advance(400);
    card->input()->clearforceFocusIn();
    advance(1200);
    EXPECT_FALSE(card->keyboardLayoutOpen());
    EXPECT_FALSE(card->showingKeybord());
    EXPECT_NEAR(card->bottomPanel()->y(), fullRowY, 0.5);

    platform::ExtensionRegistry::unregisterExtension(EditArea::KEYBOARD_SIZE_EXTENSION);
    for (int round = 0; round < 2; ++round) {
        card->input()->forceFocusIn();
        advance(1100);
        EXPECT_TRUE(card->showingKeybord()) << round;
        const double rowStageY = card->bottomPanel()->localToGlobal(platform::Point(0, 0)).y;
        EXPECT_LT(rowStageY, keyboardTop()) << round;
        card->input()->clearforceFocusIn();
        advance(1100);
        EXPECT_FALSE(card->showingKeybord()) << round;
    }
    EXPECT_EQ(tracedCount(u"No keyboard-size extension"), 1u);
}

TEST_F(KeyboardLayoutTest, CorrectionsOverAnOpenLayoutLeaveNothingHeld) {
    card->input()->forceFocusIn();
    input().textInput(u"We will recieve it.");
    advance(1100);
    ASSERT_TRUE(card->showingKeybord());
    card->check();
    ASSERT_TRUE(runUntil([&] { return card->showingCorrections(); }, 20000));
    EXPECT_FALSE(card->showingKeybord());
    EXPECT_FALSE(card->keyboardLayoutOpen());
    EXPECT_TRUE(card->correctionBtn()->enable);
    EXPECT_TRUE(card->copyTextBtn()->enable);
    // A copy now acts at once.
    tapCentre(*card->copyTextBtn());
    EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), u"We will recieve it.");
}

// The field ends above the buttons under it in each layout: a long text never runs under them,
// and its last lines can be scrolled into view.
TEST_F(KeyboardLayoutTest, TheFieldEndsAboveTheButtonsInEveryLayout) {
    auto top = [](const platform::DisplayObject& o) { return o.getBounds(o.stage()).y; };
    auto fieldBottom = [&] {
        const auto& field = *card->input()->textField();
        return field.localToGlobal(platform::Point(0, field.height())).y;
    };
    struct Row {
        std::string layout;
        double fieldBottom = 0, buttonsTop = 0;
    };
    std::vector<Row> rows;
    rows.push_back(Row{"built", fieldBottom(), top(*card->bottomPanel())});

    card->input()->forceFocusIn();
    String text;
    for (int i = 0; i < 40; ++i) text += u"We will recieve a apple. ";
    input().textInput(text);
    advance(1100);
    ASSERT_TRUE(card->showingKeybord());
    rows.push_back(Row{"above the keyboard", fieldBottom(), std::min(top(*card->copyTextBtn()), top(*card->correctionBtn()))});

    card->check();
    ASSERT_TRUE(runUntil([&] { return card->showingCorrections(); }, 20000));
    advance(300);
    rows.push_back(Row{"corrections", fieldBottom(), top(*card->enrichmentPanel())});
    // The field sits a pixel or two inside its input element.
    for (const Row& row : rows) EXPECT_LE(row.fieldBottom, row.buttonsTop + 2) << row.layout;
}

TEST_F(KeyboardLayoutTest, TheOlderToggleMovesByTheGivenTopEndsNoTweenAndHoldsNoTaps) {
    auto& graphics = lexiquill::GraphicManager::Instance();
    ASSERT_EQ(graphics.currentEditArea, card);
    const double h = card->totalHgt(), t = 0.6 * h;
    const double row = card->correctionBtn()->openHeight(), closeY = card->closeBtn()->y();
    card->input()->textField()->setText(u"Two words.");

    // Opening, while the menu button turns: the turn runs on.
    lexiquill::Globals::menuBtn()->close();
    advance(100);
    graphics.resizeEditArea(t);
    EXPECT_TRUE(card->keyboardLayoutOpen());
    EXPECT_FALSE(card->showingKeybord());
    EXPECT_FALSE(card->correctionBtn()->isOpen());
    EXPECT_GT(lexiquill::Globals::menuBtn()->iconRotation(), -80);
    // The row's buttons centred on the keyboard button where both are now.
    const double middle = closeY + card->closeBtn()->height() / 2 - fullRowY;
    EXPECT_NEAR(card->copyTextBtn()->y() + card->copyTextBtn()->height() / 2, middle, 0.5);
    advance(250);
    EXPECT_NEAR(card->background()->height(), t, 0.5);
    EXPECT_NEAR(card->bottomPanel()->y(), fullRowY - (h - t) - row / 2, 0.5);
    EXPECT_NEAR(card->closeBtn()->y(), closeY - (h - t), 0.5);
    // No tap is held: the copy acts at once.
    EXPECT_TRUE(card->copyTextBtn()->enable);
    tapCentre(*card->copyTextBtn());
    EXPECT_FALSE(card->copyTextBtn()->needToClick);
    EXPECT_EQ(platform::Clipboard::generalClipboard().getText(), u"Two words.");

    // Closing with the same top: back where the card was built.
    graphics.resizeEditArea(t);
    EXPECT_FALSE(card->keyboardLayoutOpen());
    EXPECT_TRUE(card->correctionBtn()->isOpen());
    advance(250);
    EXPECT_NEAR(card->background()->height(), h, 0.5);
    EXPECT_NEAR(card->bottomPanel()->y(), fullRowY, 0.5);
    EXPECT_NEAR(card->closeBtn()->y(), closeY, 0.5);

    // No top: marked open, nothing moved; the next call closes it, moving nothing either.
    graphics.resizeEditArea();
    EXPECT_TRUE(card->keyboardLayoutOpen());
    graphics.resizeEditArea();
    advance(250);
    EXPECT_FALSE(card->keyboardLayoutOpen());
    EXPECT_NEAR(card->bottomPanel()->y(), fullRowY, 0.5);
    EXPECT_NEAR(card->background()->height(), h, 0.5);
}

}  // namespace
}  // namespace appscreenstest
