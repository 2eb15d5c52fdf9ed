/*
 * Runs showErrorPopup against the app's real ErrorPopup instead of a counting test screen, to
 * check what the user reads and when the popup can be clicked. SetUp puts the real popup into
 * Globals and registers it with the ScreenManager, so the router and the tests work on the same
 * object. Its label keeps its text between errors, so the steps of the text test build on each
 * other and their order matters.
 */
#include <gtest/gtest.h>

#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/ErrorPopup.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

using lexiquill::GraphicManager;
using platform::String;

// The router with the app's own error popup: the text rules and the clickable flag.
class RouterTextTest : public AppcoreFixture {
protected:
    void SetUp() override {
        AppcoreFixture::SetUp();
        noErrors = screen(u"NoErrorsPopup", u"POPUP");
        screen(u"WriterScreen");
        popup = platform::make<lexiquill::ErrorPopup>();
        // Assigns through the reference that errorPopup() returns, replacing what it held. This
        // and the submitScreen call below belong together: one sets the popup held in Globals, the
        // other the one the screen manager can show.
        lexiquill::Globals::errorPopup() = popup;
        popup->init();
        pimora::ScreenManager::Instance().submitScreen(popup);
        show(u"WriterScreen");
    }
    String text() const { return popup->label()->text(); }
    void closePopup() {
        advance(1000);
        pimora::ScreenManager::Instance().clearPopup();
    }
    std::shared_ptr<lexiquill::ErrorPopup> popup;
    std::shared_ptr<TestScreen> noErrors;
};

TEST_F(RouterTextTest, TheTextByCode) {
    auto& graphic = GraphicManager::Instance();
    const String errorActive = u"Please fill out all fields\nbefore clicking next.";
    // The text the popup has before any error is routed, and the one that "Illegal param value"
    // brings back when no description is wanted.
    EXPECT_EQ(text(), errorActive);
    graphic.showErrorPopup(String(u"custom"), String(u"Service Temporarily Unavailable"), true);
    EXPECT_EQ(text(), u"Service Temporarily Unavailable");
    closePopup();
    // Without showDesc the text stays what it was.
    graphic.showErrorPopup(String(u"noInternet"), String(u"No Internet Connection"), false);
    EXPECT_EQ(text(), u"Service Temporarily Unavailable");
    closePopup();
    // "Illegal param value" goes back to the first text, or shows the description.
    graphic.showErrorPopup(String(u"Illegal param value"), String(u"bad input"), false);
    EXPECT_EQ(text(), errorActive);
    closePopup();
    graphic.showErrorPopup(String(u"Illegal param value"), String(u"bad input"), true);
    EXPECT_EQ(text(), u"bad input");
    EXPECT_EQ(current(), u"ErrorPopup");
}

TEST_F(RouterTextTest, NotClickableOnlyWhileAnotherPopupMakesWay) {
    show(u"NoErrorsPopup");
    GraphicManager::Instance().showErrorPopup(String(u"custom"), String(u"later"), true);
    EXPECT_FALSE(popup->enableClick);
    // The new text is set at once, before the popup is visible. Only the opening and the clickable
    // flag wait for the delay of 200.
    EXPECT_EQ(text(), u"later");
    advance(200);
    EXPECT_TRUE(popup->enableClick);
    EXPECT_EQ(current(), u"ErrorPopup");
}

}  // namespace
}  // namespace appcoretest
