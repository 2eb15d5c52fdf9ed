/*
 * Runs single frames at chosen virtual times and turns a thrown platform::Error into text that
 * tests can compare.
 */
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {

std::string ScreensFixture::messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        std::string m = platform::toUtf8(e.message);
        // Without a " {" find returns npos, and substr then keeps the whole message.
        return m.substr(0, m.find(" {"));
    }
    return "<no error>";
}

void ScreensFixture::frameAt(double ms) {
    // Time may stand still but not go back; a failed check returns before the clock is touched.
    ASSERT_GE(ms, now());
    rt().virtualClock()->setNow(ms);
    rt().runFrame();
}

}  // namespace screenstest
