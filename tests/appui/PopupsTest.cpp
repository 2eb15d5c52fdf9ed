// The message popups and the loading display on the running app: closing by tap, back key and
// the copy popup's own timer, the text fitting with its floors, and the loading dots.
#include <gtest/gtest.h>

#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/screens/CopyClipboardPopuop.hpp"
#include "lexiquill/screens/ErrorPopup.hpp"
#include "lexiquill/screens/LoadingScreen.hpp"
#include "lexiquill/screens/NoErrorsPopup.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::Globals;
using pimora::ScreenManager;
using platform::String;

// The tests start from a booted app resting on the main menu, so MainMenuScreen coming back as the
// current screen is how they see that a popup has closed.
class PopupsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, so the tests can use the registered
        // popups without checking the boot again.
        ASSERT_TRUE(boot());
    }
    std::shared_ptr<lexiquill::CopyClipboardPopuop> copyPopup() {
        return std::dynamic_pointer_cast<lexiquill::CopyClipboardPopuop>(
            ScreenManager::Instance().getScreenByID(u"CopyClipboardPopuop"));
    }
    void openCopyPopup() { ScreenManager::Instance().gotoScreen(u"CopyClipboardPopuop", {}, false); }
    void tapAnywhere() { input().tap(5, 5); }
};

// The five seconds count from the request to open, not from the end of the popup's appearance. The
// second advance is computed from t0, so it covers whatever is left to 5001 ms: 11 ms if the first
// one moved the clock by exactly 4990.
TEST_F(PopupsTest, TheCopyPopupClosesItself5000msAfterItWasAskedFor) {
    const double t0 = now();
    openCopyPopup();
    advance(4990);
    EXPECT_EQ(currentScreen(), u"CopyClipboardPopuop");
    advance(t0 + 5001 - now());
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    EXPECT_FALSE(lexiquill::BackManager::Instance().currBackFunction);
    EXPECT_FALSE(copyPopup()->pendingClose());
}

TEST_F(PopupsTest, ATapClosesTheCopyPopupAndDisarmsItsTimerForTheNextShowing) {
    openCopyPopup();
    advance(1000);
    ASSERT_EQ(currentScreen(), u"CopyClipboardPopuop");
    // The timer id is copied while the popup is up, so that this same timer can still be asked
    // about after the tap has closed it.
    const uint32_t first = *copyPopup()->pendingClose();
    tapAnywhere();
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    EXPECT_FALSE(pimora::TimerUtils::isPending(first));
    // Shown again 1 s later: the first showing's timer (due at 5 s) does not close it.
    advance(1000);
    // With the first opening at 0, this one comes at about 2000 ms. The first timer would fire
    // 3000 ms into it, so still being open after 4900 ms proves that timer dead; the popup's own
    // one is due at 5000 ms.
    const double t1 = now();
    openCopyPopup();
    advance(4900);
    EXPECT_EQ(currentScreen(), u"CopyClipboardPopuop");
    advance(t1 + 5001 - now());
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
}

TEST_F(PopupsTest, TheCopyPopupClosesOnTapAndBackWhateverEnableClickSays) {
    copyPopup()->enableClick = false;
    openCopyPopup();
    advance(600);
    EXPECT_FALSE(input().back());
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    openCopyPopup();
    advance(600);
    tapAnywhere();
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
}

TEST_F(PopupsTest, TapAndBackCloseAMessagePopupOnlyWhenClicksAreEnabled) {
    auto& sm = ScreenManager::Instance();
    auto error = errorPopup();
    error->enableClick = false;
    sm.gotoScreen(u"ErrorPopup");
    advance(600);
    EXPECT_TRUE(screenshot(screenshotPath("error-popup.png")));
    // Both inputs go in before the one check, because either of them closing the popup would
    // change the current screen.
    tapAnywhere();
    input().back();
    EXPECT_EQ(currentScreen(), u"ErrorPopup");
    // Re-shown with clicks enabled, a tap on the dimmed area closes it.
    error->clear();
    // With clicks disabled neither input can close the popup, so the manager has to remove it
    // before it is shown again.
    sm.clearPopup();
    error->enableClick = true;
    sm.gotoScreen(u"ErrorPopup");
    advance(600);
    tapAnywhere();
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    sm.gotoScreen(u"NoErrorsPopup");
    advance(600);
    input().back();
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
}

TEST_F(PopupsTest, TextIsFittedToThePictureDownToItsFloor) {
    auto error = errorPopup();
    auto noErrors = std::dynamic_pointer_cast<lexiquill::TextPopup>(ScreenManager::Instance().getScreenByID(u"NoErrorsPopup"));
    // The error popup is already initialised by the boot; this one has not been shown yet, so its
    // label and picture are built here.
    noErrors->init();
    // This height serves both popups, so the vertical checks count on their pictures being equally
    // high.
    const double pictureH = error->picture()->height();
    struct Case {
        std::shared_ptr<lexiquill::TextPopup> popup;
        String text;
        uint32_t size;
    };
    String longText;
    for (int i = 0; i < 60; ++i) longText += u"A line of a long message\n";
    // The short texts keep 40 and 55, while the sixty-line one pushes the fit down to the floors,
    // 10 and 9.
    const std::vector<Case> cases = {
        {error, u"Service Temporarily Unavailable", 40},
        {error, longText, 10},
        {noErrors, u"No errors found", 55},
        {noErrors, longText, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text.substr(0, 30)));
        c.popup->updateText(c.text);
        const auto& label = *c.popup->label();
        EXPECT_EQ(label.size(), c.size);
        EXPECT_DOUBLE_EQ(label.x(), c.popup->picture()->width() * 0.38);
        EXPECT_NEAR(label.y() + label.height() / 2, pictureH / 2, 1);
        // At a floor the text may be taller than the picture, so the height limit is checked only
        // above 10, which leaves out both floors. The centring is checked for them too.
        if (c.size > 10) { EXPECT_LE(label.height(), pictureH * 0.95); }
    }
    // Each text starts again from the design size.
    error->updateText(u"Short");
    // The long text left this label at 10, so 40 shows that fitting does not begin from the last
    // shrunken size.
    EXPECT_EQ(error->label()->size(), 40u);
}

TEST_F(PopupsTest, LoadingDotsRunAfterTheFadeAndStopOffTheStage) {
    auto& sm = ScreenManager::Instance();
    std::shared_ptr<lexiquill::LoadingScreen> loading;
    sm.showLoading();
    // The loading screen is found by its type among the layer's children; if several matched, the
    // last would be kept.
    for (int i = 0; i < sm.loadingLayer()->numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<lexiquill::LoadingScreen>(sm.loadingLayer()->getChildAt(i))) loading = l;
    ASSERT_TRUE(loading);
    EXPECT_LT(loading->picture()->alpha(), 0.1);
    advance(399);
    EXPECT_FALSE(loading->dotTimerPending());
    advance(40);  // the 0.4 s fade has ended
    EXPECT_DOUBLE_EQ(loading->picture()->alpha(), 1);
    ASSERT_TRUE(loading->dotTimerPending());
    EXPECT_TRUE(screenshot(screenshotPath("loading.png")));
    std::vector<String> dots;
    // Four samples, one per 300 ms tick, cover the cycle of three and its wrap. The first tick
    // already shows three dots.
    for (int i = 0; i < 4; ++i) {
        advance(300);
        dots.push_back(loading->dotsLabel()->text());
    }
    EXPECT_EQ(dots, std::vector<String>({u"...", u".", u"..", u"..."}));
    const int32_t counter = loading->counter();
    sm.clearLoading();
    EXPECT_FALSE(loading->dotTimerPending());
    // Long enough for six ticks of 300 ms, so a timer still running would have moved the counter.
    advance(2000);
    EXPECT_EQ(loading->counter(), counter);
    // Back on the stage: the fade again, then the dots go on from where they were.
    sm.showLoading();
    // 440 ms takes the fade past its end and 300 ms gives one tick. The dots stopped at three, so
    // one dot follows; a counter started afresh would show three again, as on the first showing.
    advance(440);
    advance(300);
    EXPECT_EQ(loading->dotsLabel()->text(), u".");
    sm.clearLoading();
}

}  // namespace
}  // namespace appuitest
