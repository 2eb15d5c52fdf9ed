#include "tests/screens/ScreensFixture.hpp"

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gpu/StrScreenManager.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "pimora/utils/TimerUtils.hpp"

namespace screenstest {

void ScreensFixture::resetScreensStatics() {
    pimora::GuiAnimationSheet::resetForTests();
    pimora::TweenFactory::resetForTests();
    pimora::Animator::resetForTests();
    pimora::TimerUtils::resetForTests();
    pimora::ScreensSettings::resetForTests();
    pimora::PimoraAssetsIntegrator::resetForTests();
    pimora::PimoraAdsManager::resetForTests();
    pimora::AssetsManager::resetForTests();
    pimora::StrScreenManager::resetForTests();
    pimora::ScreenAdsManager::resetForTests();
}

void ScreensFixture::SetUp() {
    resetScreensStatics();
    GuiFixture::SetUp();
    resetScreensStatics();
}

void ScreensFixture::TearDown() {
    resetScreensStatics();
    GuiFixture::TearDown();
}

void ScreensFixture::frameAt(double ms) {
    ASSERT_GE(ms, now());
    rt().virtualClock()->setNow(ms);
    rt().runFrame();
}

}  // namespace screenstest
