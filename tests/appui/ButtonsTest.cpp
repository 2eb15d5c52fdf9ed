// The app's buttons on the running app: ids, pictures and geometry of the card buttons, held
// taps and their replay, who reports a tap, and the menu button.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/ShareBtn.hpp"
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using platform::String;

// Counts the click reports of a button.
template <class Button>
class Counted : public Button {
public:
    using Button::Button;
    // Counts before passing on, so an action run by the base class already sees its own report. A
    // tap that the button holds or ignores never gets here, which is how the tests tell the cases
    // apart.
    void doClick() override {
        ++reports;
        Button::doClick();
    }
    int reports = 0;
};

class ButtonsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        lexiquill::LexiquillMobile::Options options;
        // A second screen, so that the menu button test has somewhere to come back from.
        options.screens.push_back([] { return platform::make<lexiquill::LexiquillScreen>(u"TestScreen", String(u"SWEEP_LEFT")); });
        ASSERT_TRUE(boot(std::move(options)));
        // Read once the app is up; until then SF is just its initial 1.
        SF = pimora::GuiModuleSettings::SCALING_FACTOR();
    }
    template <class T>
    std::shared_ptr<T> onStage(std::shared_ptr<T> button, double x = 100, double y = 300) {
        stage().addChild(button);
        // The value read back can differ from the one set: CorrectionBtn takes its left edge here
        // but reports its centre.
        button->setX(x);
        button->setY(y);
        return button;
    }
    double SF = 1;
};

TEST_F(ButtonsTest, TheCheckButtonHoldsOneTapWhileDisabledAndReplaysIt) {
    int actions = 0;
    auto check = onStage(platform::make<Counted<lexiquill::CorrectionBtn>>(u"", [&] { ++actions; }));
    EXPECT_EQ(check->id(), u"CorrectionBtn_");
    // Scaled sizes are cut to whole pixels: at a factor of 0.6, 90 gives 54 and 64 gives 38, not
    // 38.4.
    EXPECT_DOUBLE_EQ(check->openHeight(), std::trunc(90 * SF));
    EXPECT_DOUBLE_EQ(check->closeHeight(), std::trunc(64 * SF));
    // Placed by its picture's top-left corner, read at its centre; a switch keeps the centre.
    EXPECT_DOUBLE_EQ(check->x(), 100 + check->width() / 2);
    const double centreY = check->y();
    check->close();
    EXPECT_DOUBLE_EQ(check->y(), centreY);
    check->open();

    tapAt(*check, 0, 0);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(check->reports, 1);
    check->enable = false;
    // Two taps while disabled set one flag, so they are replayed as a single tap: actions goes
    // from 1 to 2 below, not to 3.
    tapAt(*check, 0, 0);
    tapAt(*check, 0, 0);
    EXPECT_TRUE(check->needToClick);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(check->reports, 1);
    // enable is still false here; the replay runs the action regardless and clears the flag.
    check->simulateClick();
    EXPECT_FALSE(check->needToClick);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(check->reports, 2);
}

TEST_F(ButtonsTest, TheCopyButtonTakesTapsInItsMarginAndReportsEvenWithNothingToCopy) {
    auto copy = onStage(platform::make<Counted<lexiquill::CopyTextBtn>>());
    EXPECT_EQ(copy->id(), u"CopyTextBtn");
    EXPECT_DOUBLE_EQ(copy->width(), std::trunc(50 * SF));
    EXPECT_DOUBLE_EQ(copy->x(), 100);
    // No current card: the tap is reported, nothing is copied and no popup opens.
    const double margin = pimora::ScalingFactors::getScaleNum(25);
    // One pixel inside the margin counts and two pixels outside do not: with a margin of 25 the
    // taps land at -24 and -27 on both axes.
    tapAt(*copy, -margin + 1, -margin + 1);
    EXPECT_EQ(copy->reports, 1);
    // Gives a popup time to open, so that the unchanged screen means something.
    advance(600);
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    tapAt(*copy, -margin - 2, -margin - 2);
    EXPECT_EQ(copy->reports, 1);
    copy->enable = false;
    tapAt(*copy, 5, 5);
    EXPECT_TRUE(copy->needToClick);
    EXPECT_EQ(copy->reports, 1);
}

TEST_F(ButtonsTest, TheShareAndKeyboardButtonsReportNothing) {
    auto share = onStage(platform::make<Counted<lexiquill::ShareBtn>>());
    EXPECT_EQ(share->id(), u"ShareBtn");
    EXPECT_DOUBLE_EQ(share->width(), std::trunc(50 * SF));  // hidden, but sized
    tapAt(*share, 5, 5);
    // Neither a real tap nor a simulated one reaches doClick on this button.
    share->simulateClick();
    EXPECT_EQ(share->reports, 0);

    auto keyboard = onStage(platform::make<Counted<lexiquill::DisplayKeyboardBtn>>(), 200, 300);
    EXPECT_EQ(keyboard->id(), u"DisplayKeyboardBtn");
    EXPECT_TRUE(keyboard->isClose);
    int heard = 0;
    // Listens to the click event itself, apart from doClick: the tap arrives, yet reports stays at
    // 0.
    keyboard->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++heard; });
    const double margin = pimora::ScalingFactors::getScaleNum(40);
    tapAt(*keyboard, -margin + 1, 5);  // in the margin
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(keyboard->reports, 0);
    keyboard->open();
    EXPECT_FALSE(keyboard->isClose);
}

TEST_F(ButtonsTest, TheEnrichmentButtonActsOnlyWhenEnabled) {
    int actions = 0;
    auto enrichment = onStage(platform::make<Counted<lexiquill::EnrichmentBtn>>([&] { ++actions; }));
    EXPECT_EQ(enrichment->id(), u"EnrichmentBtn");
    // The button starts disabled, and this tap is dropped rather than held: after enable() the
    // next tap brings actions to 1, not 2.
    tapAt(*enrichment, 10, 10);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(enrichment->reports, 0);
    enrichment->enable();
    tapAt(*enrichment, 10, 10);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(enrichment->reports, 1);
    enrichment->disable();
    EXPECT_DOUBLE_EQ(enrichment->picture()->alpha(), 0.3);
}

TEST_F(ButtonsTest, TheMenuButtonLeadsToTheMainMenuExceptFromIt) {
    auto& menu = *lexiquill::Globals::menuBtn();
    EXPECT_EQ(menu.id(), u"MenuBtn");
    EXPECT_DOUBLE_EQ(menu.width(), std::trunc(56 * SF));
    // Already on the main menu, so the tap must leave the screen as it is, even after a second for
    // any transition.
    tapAt(menu, 0, 0);
    advance(1000);
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    pimora::ScreenManager::Instance().gotoScreen(u"TestScreen");
    advance(1000);
    auto screen = pimora::ScreenManager::Instance().currentScreen();
    // The menu button is one shared object, so it is put on the screen now showing, where the tap
    // can meet it.
    screen->addChild(lexiquill::Globals::menuBtn());
    tapAt(menu, 0, 0);
    // Checked without advancing time: the current screen changes with the tap itself, before any
    // slide has run.
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
}

}  // namespace
}  // namespace appuitest
