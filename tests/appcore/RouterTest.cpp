/*
 * Drives GraphicManager::showErrorPopup from different starting screens and checks which screen
 * ends up current. Test screens stand in for the real ones and count their resets and clears, and
 * advance moves the time on which the delayed opening depends. The route taken depends on the
 * error code and on what is showing: a screen, another popup, or the error popup itself. The last
 * tests cover the manager's keyboard and card queries.
 */
#include <gtest/gtest.h>

#include "lexiquill/managers/GraphicManager.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/display/Stage.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

using lexiquill::GraphicManager;
using platform::String;

class RouterTest : public AppcoreFixture {
protected:
    // The base SetUp has to run first, and the screens must exist before a test can show them.
    // Each test then starts on the Writer screen.
    void SetUp() override {
        AppcoreFixture::SetUp();
        noErrors = screen(u"NoErrorsPopup", u"POPUP");
        copy = screen(u"CopyClipboardPopuop", u"POPUP");
        menu = screen(u"MainMenuScreen");
        onTheWriterScreen();
    }
    void route(const std::optional<String>& code, bool showDesc = true) {
        GraphicManager::Instance().showErrorPopup(code, u"what happened", showDesc);
    }
    std::shared_ptr<TestScreen> noErrors, copy, menu;
};

TEST_F(RouterTest, OverAScreenThePopupOpensAtOnce) {
    for (const char16_t* code : {u"noInternet", u"custom", u"Illegal param value"}) {
        SCOPED_TRACE(platform::toUtf8(code));
        // The count is taken anew for each code, because the same popup serves the whole loop and
        // keeps its total.
        const int before = errorPopup->resets;
        route(String(code));
        EXPECT_EQ(current(), u"ErrorPopup");
        EXPECT_EQ(errorPopup->resets, before + 1);
        advance(1000);
        pimora::ScreenManager::Instance().clearPopup();
        EXPECT_EQ(current(), u"WriterScreen");
    }
}

TEST_F(RouterTest, OverAnotherPopupThatOneClosesAndTheErrorPopupFollows) {
    for (const char16_t* code : {u"custom", u"Illegal param value"}) {
        SCOPED_TRACE(platform::toUtf8(code));
        show(u"NoErrorsPopup");
        const int clears = noErrors->clears, resets = errorPopup->resets;
        route(String(code));
        EXPECT_EQ(noErrors->clears, clears + 1);
        EXPECT_EQ(current(), u"WriterScreen");
        // The popup opens 200 after the other one is closed. Checking at 199 and again one step
        // later pins the delay from both sides; until then the Writer screen is current.
        advance(199);
        EXPECT_EQ(errorPopup->resets, resets);
        advance(1);
        EXPECT_EQ(errorPopup->resets, resets + 1);
        EXPECT_EQ(current(), u"ErrorPopup");
        advance(1000);
        pimora::ScreenManager::Instance().clearPopup();
        EXPECT_EQ(current(), u"WriterScreen");
    }
}

TEST_F(RouterTest, OverItselfItResetsAndClosingReturnsToTheScreenUnderIt) {
    route(String(u"custom"));
    advance(1000);
    route(String(u"noInternet"));
    // A second error resets the open popup without clearing it, so it does not stack on itself and
    // one clearPopup is enough to get back.
    EXPECT_EQ(errorPopup->resets, 2);
    EXPECT_EQ(errorPopup->clears, 0);
    advance(1000);
    pimora::ScreenManager::Instance().clearPopup();
    EXPECT_EQ(current(), u"WriterScreen");
    // Two errors within the delay: the second opens the popup, the delayed open finds it up.
    show(u"NoErrorsPopup");
    route(String(u"custom"));
    route(String(u"custom"));
    EXPECT_EQ(current(), u"ErrorPopup");
    EXPECT_EQ(errorPopup->resets, 3);
    advance(200);
    // The count so far: two resets from the first part, a third when the second error opened the
    // popup at once, and a fourth when the delayed open of the first error arrived. That late open
    // must not add a layer, or the single clearPopup below would not reach the Writer screen.
    EXPECT_EQ(errorPopup->resets, 4);
    advance(1000);
    pimora::ScreenManager::Instance().clearPopup();
    EXPECT_EQ(current(), u"WriterScreen");
}

TEST_F(RouterTest, TheCopyPopupsIdHoldsNoPopupSoTheErrorPopupOpensAtOnce) {
    show(u"CopyClipboardPopuop");
    route(String(u"custom"));
    EXPECT_EQ(current(), u"ErrorPopup");
    // The id is spelt "Popuop", so it does not contain "Popup". The router treats it like a plain
    // screen and neither closes it nor waits.
    EXPECT_EQ(copy->clears, 0);
}

TEST_F(RouterTest, AnyOtherCodeGoesToTheMainMenu) {
    // An unknown code and no code at all take the same way out, and the error popup is not
    // touched.
    for (const std::optional<String>& code : {std::optional<String>(u"Session expired"), std::optional<String>()}) {
        route(code);
        advance(1000);
        EXPECT_EQ(current(), u"MainMenuScreen");
        EXPECT_EQ(errorPopup->resets, 0);
        show(u"WriterScreen");
    }
}

TEST_F(RouterTest, TheKeyboardIsOnWhileTheStageHasAKeyboardRectangle) {
    auto& graphic = GraphicManager::Instance();
    EXPECT_FALSE(graphic.keyboardOn());
    // One side of this rectangle is 0 and the keyboard still counts as on; only the rectangle of
    // all zeros reads as off.
    stage().setSoftKeyboardRect({0, 900, 450, 0});
    EXPECT_TRUE(graphic.keyboardOn());
    stage().setSoftKeyboardRect({0, 0, 0, 0});
    EXPECT_FALSE(graphic.keyboardOn());
}

TEST_F(RouterTest, TheCardsWidthAndResizeNeedACurrentCardOnlyForTheWidth) {
    auto& graphic = GraphicManager::Instance();
    EXPECT_EQ(graphic.getBgWdt(), card->width());
    // Without a card there is no width to return, so asking for it throws, while a resize is let
    // through without an error.
    graphic.currentEditArea = nullptr;
    EXPECT_THROW(graphic.getBgWdt(), platform::Error);
    EXPECT_NO_THROW(graphic.resizeEditArea(300));
}

}  // namespace
}  // namespace appcoretest
