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

std::string ScreensFixture::messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        std::string m = platform::toUtf8(e.message);
        return m.substr(0, m.find(" {"));
    }
    return "<no error>";
}

void ScreensFixture::frameAt(double ms) {
    ASSERT_GE(ms, now());
    rt().virtualClock()->setNow(ms);
    rt().runFrame();
}

}  // namespace screenstest
