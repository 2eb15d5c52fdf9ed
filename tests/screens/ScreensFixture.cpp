#include "tests/screens/ScreensFixture.hpp"
#include "tests/support/SdkStatics.hpp"


namespace screenstest {

void ScreensFixture::resetScreensStatics() {
    testsupport::resetServiceStatics();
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
