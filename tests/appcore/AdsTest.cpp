#include <gtest/gtest.h>

#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

class AdsTest : public AppcoreFixture {};

TEST_F(AdsTest, NothingPassesWhileTheSwitchIsOff) {
    ASSERT_FALSE(lexiquill::Globals::SHOW_ADS);
    int closed = 0;
    auto askForAll = [&] {
        lexiquill::AdsManager::clearBanner();
        lexiquill::AdsManager::showInterstitial([&closed] { ++closed; });
        lexiquill::AdsManager::showBanner();
        advance(5000);
    };
    askForAll();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(tracedCount(u"Failed to"), 0u);
    // Switched on, the calls reach the waterfall, which is not ready here: each fails with its
    // line and the interstitial's close never comes.
    lexiquill::Globals::SHOW_ADS = true;
    askForAll();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(tracedCount(u"Failed to hide banner"), 1u);
    EXPECT_EQ(tracedCount(u"Failed to get Interstitial"), 1u);
    EXPECT_GE(tracedCount(u"Failed to get banner"), 1u);
}

}  // namespace
}  // namespace appcoretest
