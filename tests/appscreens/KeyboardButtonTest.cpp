// The Writer card's keyboard button takes a tap anywhere on its picture, in edit mode and in
// correction mode (where the read-only field reaches down over the picture), at the target and
// the default stage sizes.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

using lexiquill::EditArea;

struct Size {
    int w, h;
};

class KeyboardButtonTest : public ScreensFixture, public ::testing::WithParamInterface<Size> {
protected:
    bool scriptedNetwork() const override { return false; }

    // Edit mode with the soft keyboard down and the layout whole again.
    void editMode(EditArea& card) {
        card.onEdit();
        stage().setFocus(nullptr);
        advance(1500);
    }
    // Correction mode after a real check.
    void correctionMode(EditArea& card) {
        editMode(card);
        card.check();
        ASSERT_TRUE(runUntil([&] { return card.showingCorrections(); }, 20000));
        advance(500);
    }
};

TEST_P(KeyboardButtonTest, TakesTapsOverItsWholePictureInBothModes) {
    const Size size = GetParam();
    ASSERT_TRUE(bootAt(size.w, size.h));
    visit(lexiquill::WriterScreen::ID, 1500);
    auto card = screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID)->editArea();
    ASSERT_TRUE(card);
    card->input()->forceFocusIn();
    input().textInput(u"We will recieve a apple in order to share it.");

    int clicks = 0;
    card->closeBtn()->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++clicks; });

    struct Row {
        bool correction;
        double share;  // of the picture's height, from its top
    };
    const Row rows[] = {{false, 0.25}, {false, 0.5}, {false, 0.75}, {true, 0.25}, {true, 0.5}, {true, 0.75}};
    for (const Row& row : rows) {
        if (row.correction)
            correctionMode(*card);
        else
            editMode(*card);
        const auto& button = *card->closeBtn();
        // The button's width and height are its picture's.
        const platform::Point at = button.localToGlobal(platform::Point(button.width() / 2, button.height() * row.share));
        const int before = clicks;
        input().tap(at.x, at.y);
        advance(100);
        const std::string where = std::string(row.correction ? "correction" : "edit") + " mode at " +
                                  std::to_string(row.share) + " of the picture, " + std::to_string(size.w);
        EXPECT_EQ(clicks, before + 1) << where;
        EXPECT_FALSE(card->showingCorrections()) << where;
        EXPECT_TRUE(card->input()->textField()->isInput()) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeyboardButtonTest, ::testing::Values(Size{750, 1334}, Size{450, 800}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace appscreenstest
