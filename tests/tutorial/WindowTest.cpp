// The message window: typewriter timing, the countdown and its pause under the exit popup,
// OK during typing, the setters and the drawn pictures.
#include <gtest/gtest.h>

#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TypingText.hpp"
#include "tests/tutorial/TutorialFixture.hpp"

namespace tutorialtest {
namespace {

using namespace pimora;
using platform::String;

class WindowTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        initModule();
        // The window is a single shared object and must be on the stage before its bounds and
        // clicks mean anything.
        TutorialSettings::TutorialWindowLayer()->addChild(TutorialWindow::InstancePtr());
        // Records when each OK comes, whether clicked or fired by the countdown, so tests can
        // check both number and time.
        window().addEventListener(TutorialWindow::OK_CLICKED_EVENT, [this](platform::Event&) { oks.push_back(now()); });
        // Without this wait, a countdown started by a test would first have to wait for that
        // typing to end.
        rt().advance(100);  // the empty text of the build is typed
    }
    static TutorialWindow& window() { return TutorialWindow::Instance(); }
    // A blank label counts as empty text, whatever its text still holds.
    String label() const { return window().countdownLabel()->isBlank() ? String() : window().countdownLabel()->text(); }
    std::vector<double> oks;
};

TEST_F(WindowTest, TypesOneUnitPerIntervalAndPausesAfterAFullStop) {
    double completed = -1;
    window().typingText()->addEventListener(TypingText::COMPLETE_TYPING, [&](platform::Event&) { completed = now(); });
    const double t0 = now();
    window().setText(u"ab. cd");
    // Each unit takes 40 ms. The full stop at 120 adds 500 ms, so the blank after it comes at 120
    // + 500 + 40 = 660.
    const std::vector<std::pair<double, String>> steps = {{39, u""},      {40, u"a"},     {80, u"ab"},
                                                          {120, u"ab."},  {659, u"ab."},  {660, u"ab. "},
                                                          {700, u"ab. c"}, {740, u"ab. cd"}};
    for (const auto& [at, typed] : steps) {
        rt().advance(t0 + at - now());
        EXPECT_EQ(window().typingText()->typed(), typed) << at;
    }
    // The last letter is out at 740, but typing ends one interval later, at 780, and only then is
    // the event sent.
    EXPECT_TRUE(window().typingText()->isTyping());
    rt().advance(t0 + 780 - now());
    EXPECT_EQ(completed, t0 + 780);
    EXPECT_FALSE(window().typingText()->isTyping());
}

TEST_F(WindowTest, TheCountdownShowsHalfSecondTicksThenPressesOk) {
    // A delay of zero means no countdown at all, not an immediate OK.
    window().delayInSec(0);
    rt().advance(5000);
    EXPECT_TRUE(oks.empty());
    const double t0 = now();
    window().delayInSec(3);
    // Three seconds are six ticks of 500 ms. The label changes on the odd ones, at 500, 1500 and
    // 2500, and the sixth presses OK at 3000.
    const std::vector<std::pair<double, String>> labels = {
        {499, u""}, {500, u"3"}, {1499, u"3"}, {1500, u"2"}, {2500, u"1"}, {2999, u"1"}};
    for (const auto& [at, shown] : labels) {
        rt().advance(t0 + at - now());
        EXPECT_EQ(label(), shown) << at;
    }
    EXPECT_TRUE(oks.empty());
    rt().advance(1);
    EXPECT_EQ(oks, std::vector<double>{t0 + 3000});
    EXPECT_EQ(label(), u"");
    // The press made by the countdown also hides the window.
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().remainingTicks(), 0);
}

TEST_F(WindowTest, TheExitPopupPausesTheCountdownAndHoldsBackOneWaitingForTheText) {
    auto exit = std::make_shared<TutorialExitDescriptor>();
    exit->okAnnotation = u"Yes";
    exit->cancelAnnotation = u"No";
    const auto press = [this](const std::shared_ptr<GuiButtonWithBackground>& b) {
        const platform::Rectangle r = b->getBounds(&stage());
        click(r.x + r.width / 2, r.y + r.height / 2);
    };
    const double t0 = now();
    window().delayInSec(3);
    rt().advance(1200);  // two ticks done
    window().showExitPopup(exit, [] {});
    // Far beyond the 3 seconds, yet no OK may come while the popup is open.
    rt().advance(t0 + 5000 - now());
    EXPECT_TRUE(oks.empty());
    press(window().noButton());
    // Four ticks were left and start anew from the press of No at 5000: the next shows 2 at 5500
    // and the last fires at 5000 + 4 * 500 = 7000. The 200 ms already spent on the third tick are
    // not credited.
    rt().advance(t0 + 5500 - now());
    EXPECT_EQ(label(), u"2");
    rt().advance(t0 + 7000 - now());
    EXPECT_EQ(oks, std::vector<double>{t0 + 7000});

    // A countdown still waiting for its text does not start under the popup.
    window().show();
    // The text is set before the delay, which makes the countdown wait for the typing to end.
    window().setText(u"abc");
    window().delayInSec(1);
    window().showExitPopup(exit, [] {});
    rt().advance(3000);
    EXPECT_EQ(oks.size(), 1u);
    const double no = now();
    press(window().noButton());
    rt().advance(1000);
    // The text was finished under the popup, so the full second runs from the press of No.
    EXPECT_EQ(oks, (std::vector<double>{t0 + 7000, no + 1000}));
}

TEST_F(WindowTest, OkDuringTypingFiresAtOnceAndTheWaitingCountdownNeverStarts) {
    window().show();
    window().setText(u"hello");
    window().delayInSec(1);
    // Only the first letter is out after 60 ms, so OK is clicked in the middle of typing.
    rt().advance(60);
    clickOk();
    EXPECT_EQ(oks, std::vector<double>{now()});
    // Enough time for the typing and the one-second countdown. A second OK here would be the
    // waiting countdown starting after all.
    rt().advance(3000);
    EXPECT_EQ(window().typingText()->typed(), u"hello");
    EXPECT_EQ(oks.size(), 1u);
}

TEST_F(WindowTest, SettersAndTheDrawnPictures) {
    TutorialWindow& w = window();
    // Drawn (no atlas): a 400 x 400 background and a 60 x 28 OK button placed on it.
    EXPECT_EQ(w.width(), 400);
    EXPECT_EQ(w.okButton()->width(), 60);
    // Centred: (400 - 60) / 2 = 170.
    EXPECT_EQ(w.okButton()->x(), 170);
    EXPECT_EQ(w.okButton()->y(), 400 - w.okButton()->height() - 50);  // its label makes it taller than 28
    EXPECT_EQ(w.closeButton(), nullptr);  // ENABLE_QUIT_TUTORIAL was off
    // An empty label hides the button, and show brings it back, enabled.
    w.okAnnotation(u"");
    EXPECT_FALSE(w.okButton()->visible());
    w.show();
    EXPECT_TRUE(w.okButton()->visible());
    EXPECT_TRUE(w.okButton()->enable());
    w.okAnnotation(u"Next");
    EXPECT_EQ(w.okButton()->text(), u"Next");
    w.location(TutorialWindow::BOTTOM_RIGHT);
    // The window is pushed into the corner of the 450 x 800 stage: 450 - 400 = 50 and 800 - 400 =
    // 400.
    EXPECT_EQ(w.getBounds(&stage()).x, 50);
    EXPECT_EQ(w.getBounds(&stage()).y, 400);
    // 7 is past the last known location, and the window stays where it was.
    w.location(7);
    EXPECT_EQ(w.getBounds(&stage()).x, 50);
    w.location(TutorialWindow::TOP_LEFT);
    EXPECT_EQ(w.getBounds(&stage()).y, 0);
    // Resetting twice must rebuild the contents, not stack a second set on the first.
    w.reset();
    w.reset();
    EXPECT_EQ(w.numChildren(), 1);

    TutorialSettings::ENABLE_QUIT_TUTORIAL = true;
    TutorialWindow::CLOSE_ASSET_X_DISPLACEMENT = -30;
    // The close button is made while the window is rebuilt, so the two settings changed above take
    // effect only through this reset.
    w.reset();
    ASSERT_NE(w.closeButton(), nullptr);
    EXPECT_EQ(w.closeButton()->x(), -30);
    EXPECT_EQ(w.closeButton()->width(), 56);
}

}  // namespace
}  // namespace tutorialtest
