/*
 * Checks that keys, typed text and the soft keyboard follow the stage's focus, and that window
 * focus raises activation events. The tests drive StageInput or set the focus directly, then
 * compare the recorded events, the keyboard's rectangle or its open state with exact expectations.
 * Field records the text and key codes handed to it, so a test can tell whether it or an overlay
 * received them. Listeners sit mostly on the stage and hear what bubbles up from the focused
 * object, which makes the order within the log part of the contract.
 */
#include <gtest/gtest.h>

#include "platform/events/FocusEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/SoftKeyboardEvent.hpp"
#include "platform/input/TextInputTarget.hpp"
#include "tests/input/InputFixture.hpp"

namespace inputtest {
namespace {

// An input field as the text layer makes one: it takes typed text and editing keys.
class Field : public Sprite, public TextInputTarget {
public:
    using Sprite::Sprite;
    void hostTextInput(const String& text) override { typed += text; }
    void hostKeyDown(const KeyboardEvent& e) override { keys.push_back(e.keyCode); }
    String typed;
    std::vector<uint32_t> keys;
};

// The field is 100x50 at the top of the stage, so two of them at x 0 and x 100 do not overlap.
std::shared_ptr<Field> field(Stage& stage, const char* name, double x, bool needsKeyboard) {
    auto f = make<Field>();
    f->setName(fromUtf8(name));
    f->graphics().beginFill(0xEEEEEE);
    f->graphics().drawRect(0, 0, 100, 50);
    f->graphics().endFill();
    f->setX(x);
    f->setNeedsSoftKeyboard(needsKeyboard);
    stage.addChild(f);
    return f;
}

const std::vector<std::u16string> kFocusAndKeyboard = {
    FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING,
    SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE};

class KeyboardTest : public InputFixture {};

TEST_F(KeyboardTest, KeysGoToTheFocusAndBubbleElseToTheStage) {
    auto holder = box("holder", 0, 0, 100, 100);
    auto inner = box("inner", 0, 0, 10, 10, 1.0, holder.get());
    std::vector<std::string> heard;
    for (const char16_t* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
        stage->addEventListener(type, [&](Event& e) {
            auto& k = static_cast<KeyboardEvent&>(e);
            // An entry reads target:type:keyCode:charCode, then ":shift" if shift is held and ":c"
            // if the event is cancelable. No expected entry ends in ":c", so the test also holds
            // that ordinary keys cannot be cancelled.
            heard.push_back(nameOf(e.target()) + ":" + toUtf8(e.type()) + ":" + std::to_string(k.keyCode) + ":" +
                            std::to_string(k.charCode) + (k.shiftKey ? ":shift" : "") + (k.cancelable() ? ":c" : ""));
        });
    input->keyDown(Keyboard::A, 'a');
    stage->setFocus(inner);
    input->keyDown(Keyboard::A, 'A', Modifiers{false, false, true});
    input->keyUp(Keyboard::A, 'A', Modifiers{false, false, true});
    EXPECT_EQ(heard, (std::vector<std::string>{"stage:keyDown:65:97", "inner:keyDown:65:65:shift",
                                               "inner:keyUp:65:65:shift"}));
}

TEST_F(KeyboardTest, AFocusedObjectLeavingTheStageTakesTheFocusWithIt) {
    auto a = box("a", 0, 0, 100, 100);
    listen(*stage, {FocusEvent::FOCUS_OUT, KeyboardEvent::KEY_DOWN});
    stage->setFocus(a);
    // Removal alone has to clear the focus and raise focusOut, and the stage's listener still
    // hears it. The next key then falls back to the stage.
    stage->removeChild(a);
    EXPECT_EQ(stage->focus(), nullptr);
    input->keyDown(Keyboard::B, 'b');
    EXPECT_EQ(log(), "a:focusOut stage:keyDown");
}

TEST_F(KeyboardTest, TheBackKeyLeavesTheAppByDefault) {
    int downs = 0, ups = 0;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        EXPECT_EQ(static_cast<KeyboardEvent&>(e).keyCode, Keyboard::BACK);
        EXPECT_TRUE(e.cancelable());
        ++downs;
    });
    stage->addEventListener(KeyboardEvent::KEY_UP, [&](Event&) { ++ups; });
    // Nothing prevents the key, so back() returns true and exits with code 0. The single call
    // produces both a keyDown and a keyUp.
    EXPECT_TRUE(input->back());
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(KeyboardTest, AListenerCanKeepTheAppFromLeaving) {
    auto a = box("a", 0, 0, 100, 100);
    stage->setFocus(a);
    int handled = 0;
    // The app's back handler listens on the stage and hears the key from the focus.
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        if (static_cast<KeyboardEvent&>(e).keyCode != Keyboard::BACK) return;
        ++handled;
        e.preventDefault();
    });
    // back() and a plain keyDown with the BACK code take the same decision: each returns false
    // once the listener has prevented the default, which brings `handled` to 2 with no exit
    // recorded.
    EXPECT_FALSE(input->back());
    EXPECT_FALSE(input->keyDown(Keyboard::BACK));
    EXPECT_EQ(handled, 2);
    EXPECT_TRUE(exits.empty());
    // Other keys cannot be prevented and never leave.
    EXPECT_TRUE(input->keyDown(Keyboard::ESCAPE, 27));
    EXPECT_TRUE(exits.empty());
}

TEST_F(KeyboardTest, EscapeIsTheBackKeyUnlessATextInputHasTheKeyboard) {
    auto plain = box("plain", 0, 100, 100, 100);
    auto f = field(*stage, "field", 0, false);
    EXPECT_TRUE(input->escapeIsBack());
    // Focus by itself changes nothing: a plain sprite takes no text, so Escape still means back.
    // Only the Field, being a TextInputTarget, turns that off.
    stage->setFocus(plain);
    EXPECT_TRUE(input->escapeIsBack());
    stage->setFocus(f);
    EXPECT_FALSE(input->escapeIsBack());
    stage->setFocus(nullptr);
    auto overlay = make<Field>();
    // The overlay counts although it was never added to the stage and the stage has no focus at
    // this point.
    input->setOverlayFocus(overlay.get());
    EXPECT_FALSE(input->escapeIsBack());
    input->setOverlayFocus(nullptr);
    EXPECT_TRUE(input->escapeIsBack());
}

TEST_F(KeyboardTest, TypedTextAndEditingKeysReachTheTextInput) {
    auto f = field(*stage, "field", 0, false);
    // Text without a receiver is dropped, not queued: the field gets its focus on the next line,
    // yet `typed` later holds just the second string.
    input->textInput(u"lost");  // nobody takes text yet
    stage->setFocus(f);
    input->keyDown(Keyboard::BACKSPACE, 8);
    // The last character needs a surrogate pair, so the string is four UTF-16 units long. Losing
    // or splitting a unit on the way would break the comparison.
    input->textInput(u"h\u00e9\U0001F600");
    EXPECT_EQ(f->typed, u"h\u00e9\U0001F600");
    EXPECT_EQ(f->keys, std::vector<uint32_t>{Keyboard::BACKSPACE});
    // The overlay, once it has the keyboard, takes it instead.
    auto overlay = make<Field>();
    input->setOverlayFocus(overlay.get());
    input->textInput(u"x");
    EXPECT_EQ(overlay->typed, u"x");
    EXPECT_EQ(f->typed, u"h\u00e9\U0001F600");
}

TEST_F(KeyboardTest, ActivateAndDeactivateFollowTheWindowFocus) {
    // This dispatcher is not a display object and has no place in the tree, so the activation
    // events must reach it by broadcast, not by bubbling.
    EventDispatcher anyone;
    std::vector<std::string> heard;
    anyone.addEventListener(EventType::ACTIVATE, [&](Event& e) { heard.push_back(toUtf8(e.type())); });
    anyone.addEventListener(EventType::DEACTIVATE, [&](Event& e) { heard.push_back(toUtf8(e.type())); });
    input->windowFocus(true);
    input->windowFocus(true);  // no change, no event
    input->windowFocus(false);
    input->windowFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"activate", "deactivate", "activate"}));
    EXPECT_TRUE(input->active());
}

class SoftKeyboardTest : public InputFixture {
protected:
    // Replaces the input made by the base SetUp with one whose keyboard is 80 high. On the 200
    // high stage its rectangle therefore starts at y = 200 - 80 = 120.
    void SetUp() override {
        InputFixture::SetUp();
        InputSettings s;
        s.softKeyboardHeight = 80;
        makeInput(s);
    }
};

TEST_F(SoftKeyboardTest, OpensAfterFocusInAndClosesWhenTheFocusLeaves) {
    auto f = field(*stage, "field", 0, true);
    listen(*stage, kFocusAndKeyboard);
    input->tap(10, 10);
    EXPECT_EQ(log(), "field:focusIn field:softKeyboardActivating field:softKeyboardActivate");
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle(0, 120, 200, 80));
    EXPECT_TRUE(input->softKeyboard().isOpen());
    EXPECT_EQ(input->softKeyboard().owner(), f.get());
    events.clear();
    // This point lies outside the 100x50 field, so the press lands on the empty stage and takes
    // the focus away. The rectangle must then be empty again.
    input->tap(150, 150);
    EXPECT_EQ(log(), "field:focusOut field:softKeyboardDeactivate");
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle());
    EXPECT_FALSE(input->softKeyboard().isOpen());
}

TEST_F(SoftKeyboardTest, MovingBetweenTwoFieldsClosesAndOpensAgain) {
    auto a = field(*stage, "a", 0, true);
    auto b = field(*stage, "b", 100, true);
    stage->setFocus(a);
    listen(*stage, kFocusAndKeyboard);
    // Both focus events are raised before the keyboard reacts. It then closes for the old owner
    // before it opens for the new one, so `a` is deactivated after `b` already has the focus.
    stage->setFocus(b);
    EXPECT_EQ(log(), "a:focusOut b:focusIn a:softKeyboardDeactivate b:softKeyboardActivating b:softKeyboardActivate");
    EXPECT_EQ(input->softKeyboard().owner(), b.get());
}

TEST_F(SoftKeyboardTest, ObjectsThatDoNotNeedItLeaveItShut) {
    auto plain = box("plain", 0, 0, 100, 100);
    listen(*stage, kFocusAndKeyboard);
    input->tap(10, 10);
    EXPECT_EQ(log(), "plain:focusIn");
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle());
}

TEST_F(SoftKeyboardTest, RequestGivesTheFocusFirstThenOpens) {
    auto plain = box("plain", 0, 0, 100, 100);
    listen(*stage, kFocusAndKeyboard);
    std::vector<std::string> triggers;
    stage->addEventListener(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE,
                            [&](Event& e) { triggers.push_back(toUtf8(static_cast<SoftKeyboardEvent&>(e).triggerType)); });
    // The sprite was never marked as needing the keyboard: an explicit request is enough, and it
    // moves the focus as well. The trigger type heard by the second listener comes from this
    // request.
    EXPECT_TRUE(plain->requestSoftKeyboard());
    EXPECT_EQ(log(), "plain:focusIn plain:softKeyboardActivating plain:softKeyboardActivate");
    EXPECT_EQ(triggers, std::vector<std::string>{"contentTriggered"});
    EXPECT_TRUE(plain->requestSoftKeyboard());  // already open: nothing more
    EXPECT_EQ(events.size(), 3u);
    // Already focused, keyboard shut: it opens without another focusIn.
    input->softKeyboard().close();
    // Drops the first opening and whatever closing recorded, so the log shows the second opening
    // alone.
    events.clear();
    EXPECT_TRUE(plain->requestSoftKeyboard());
    EXPECT_EQ(log(), "plain:softKeyboardActivating plain:softKeyboardActivate");
}

TEST_F(SoftKeyboardTest, AListenerCanKeepItShut) {
    auto f = field(*stage, "field", 0, true);
    // Preventing the activating event stops the keyboard but not the focus, which has already
    // moved by then. A later request meets the same listener and returns false.
    stage->addEventListener(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING, [](Event& e) { e.preventDefault(); });
    input->tap(10, 10);
    EXPECT_EQ(stage->focus(), f);
    EXPECT_FALSE(input->softKeyboard().isOpen());
    EXPECT_FALSE(f->requestSoftKeyboard());
}

TEST_F(SoftKeyboardTest, TheHostCanTurnItOff) {
    // With the keyboard off, a tap still gives the focus, but not even the activating event is
    // raised.
    InputSettings off;
    off.softKeyboardEnabled = false;
    makeInput(off);
    auto f = field(*stage, "field", 0, true);
    listen(*stage, kFocusAndKeyboard);
    input->tap(10, 10);
    EXPECT_FALSE(f->requestSoftKeyboard());
    EXPECT_EQ(log(), "field:focusIn");
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle());
    // Off while open closes it.
    input->softKeyboard().setEnabled(true);
    // The field has kept the focus since the tap, so only the enabled setting stood in the way of
    // this request.
    EXPECT_TRUE(f->requestSoftKeyboard());
    input->softKeyboard().setEnabled(false);
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle());
}

TEST_F(SoftKeyboardTest, AnObjectOffTheStageCannotAskForIt) {
    auto loose = make<Sprite>();
    EXPECT_FALSE(loose->requestSoftKeyboard());
}

TEST_F(SoftKeyboardTest, TheDefaultHeightIsFortyPercentOfTheStage) {
    // Goes back to default settings, without the fixed height. On a 200 high stage, 40 percent is
    // also 80, so only the resize tells the two apart: 0.4 * 400 = 160, placed at y = 400 - 160 =
    // 240. The keyboard is open meanwhile, so stageResized has to update its rectangle.
    makeInput();
    auto f = field(*stage, "field", 0, true);
    stage->setFocus(f);
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle(0, 120, 200, 80));
    stage->setStageSize(200, 400);
    input->stageResized();
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle(0, 240, 200, 160));
}

TEST_F(SoftKeyboardTest, RemovingTheFocusedFieldClosesIt) {
    auto f = field(*stage, "field", 0, true);
    stage->setFocus(f);
    listen(*stage, kFocusAndKeyboard);
    // No tap or setFocus call is involved: leaving the stage ends the focus, and that in turn
    // closes the keyboard, in this order.
    stage->removeChild(f);
    EXPECT_EQ(log(), "field:focusOut field:softKeyboardDeactivate");
    EXPECT_FALSE(input->softKeyboard().isOpen());
}

}  // namespace
}  // namespace inputtest
