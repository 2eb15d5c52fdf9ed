#include "tests/screens/ScreensFixture.hpp"


namespace screenstest {

void ScreensFixture::frameAt(double ms) {
    ASSERT_GE(ms, now());
    rt().virtualClock()->setNow(ms);
    rt().runFrame();
}

}  // namespace screenstest
