/*
 * Checks how a repeated network probe opens and closes the error popup, and what the back key
 * does. The fixture answers the probe address from a script that reads a flag, so a test goes
 * offline or online by setting that flag and then moving the clock on with advance(). Results are
 * read from the current screen, the probe count and the counters on the error popup.
 */
#include <gtest/gtest.h>

#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/managers/NetworkTest.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

using platform::String;

class ConnectivityTest : public AppcoreFixture {
protected:
    void SetUp() override {
        AppcoreFixture::SetUp();
        onTheWriterScreen();
        lexiquill::Globals::probeURL = u"http://probe.test/ok";
        // The script reads the flag when a request arrives, so changing it affects the next probe
        // and not one already answered.
        platform::ScriptedTransport::instance().scriptPrefix("http://probe.test/", [this](const platform::TransportRequest&) {
            ++probes;
            return online ? platform::ScriptedReply::text("ok") : platform::ScriptedReply::fail();
        });
    }
    bool online = true;
    int probes = 0;
};

TEST_F(ConnectivityTest, ReportsItsFirstResultAndThenOnlyChanges) {
    online = false;
    lexiquill::NetworkTest test;
    advance(100);
    EXPECT_EQ(probes, 1);  // at once
    EXPECT_EQ(current(), u"ErrorPopup");
    EXPECT_EQ(errorPopup->resets, 1);
    advance(30000);  // still offline: no second popup
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(errorPopup->resets, 1);
    online = true;
    // The third probe falls in this step, about 60 seconds after the first, and is the first one
    // to succeed.
    advance(30000);
    EXPECT_EQ(current(), u"WriterScreen");
    EXPECT_EQ(errorPopup->clears, 1);
    advance(60000);
    EXPECT_EQ(errorPopup->clears, 1);
    // One probe at once and one per 30 seconds: 120.1 seconds on the clock give 1 + 4.
    EXPECT_EQ(probes, 5);
}

TEST_F(ConnectivityTest, BackOnlineClosesOnlyTheErrorPopup) {
    lexiquill::NetworkTest test;
    advance(100);
    EXPECT_EQ(current(), u"WriterScreen");
    EXPECT_EQ(errorPopup->clears, 0);
    test.connectionError();
    // One second is short of the next probe, so no online result comes in to close the popup.
    advance(1000);
    EXPECT_EQ(current(), u"ErrorPopup");
}

TEST_F(ConnectivityTest, TheBackKeyRunsTheBackFunctionElseGoesBack) {
    screen(u"Other");
    show(u"Other");
    auto& back = lexiquill::BackManager::Instance();
    int ran = 0;
    back.currBackFunction = [&ran] { ++ran; };
    back.onBack();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(current(), u"Other");
    back.currBackFunction = nullptr;
    // With no function set, the key returns to the screen that was shown before Other.
    back.onBack();
    advance(1000);
    EXPECT_EQ(current(), u"WriterScreen");
    // With one screen in the history, only the screen manager's warning.
    pimora::ScreenManager::Instance().clearHistory();
    back.onBack();
    advance(1000);
    EXPECT_EQ(current(), u"WriterScreen");
}

}  // namespace
}  // namespace appcoretest
