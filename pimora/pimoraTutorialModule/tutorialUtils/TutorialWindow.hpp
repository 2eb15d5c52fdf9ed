#pragma once
// The one message window of a tutorial run: the section's text typed out, an OK button, an
// optional close button that opens an exit popup (Yes quits, No goes on), and a countdown in
// half-second ticks that presses OK for the user once the text is typed. Its pictures come
// from the module's atlas; what the atlas lacks the window draws itself. While the exit popup
// is open the countdown stands still, and a countdown still waiting for its text to be typed
// does not start before the popup closes.
#include <cstdint>
#include <functional>
#include <memory>

#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/pimoraTutorialModule/descriptors/TutorialExitDescriptor.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TypingText.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/runtime/Timer.hpp"

namespace pimora {

// The record behind TutorialWindow's statics (outside the class, so that its default member
// initialisers are complete where ProcessFields needs them).
struct TutorialWindowFields {
    uint32_t WINDOW_WIDTH = 400;
    uint32_t WINDOW_HEIGHT = 400;
    uint32_t WINDOW_ROUND_RADIOUS = 15;
    uint32_t WINDOW_COLOR = 0xCCCCCC;
    uint32_t WINDOW_OUTLINE_COLOR = 0x4444CC;
    uint32_t WINDOW_OUTLINE_THICKNESS = 1;  // pixels
    uint32_t BUTTON_OUTLINE_COLOR = 0x000000;
    int32_t CLOSE_ASSET_X_DISPLACEMENT = 0;
    int32_t CLOSE_ASSET_Y_DISPLACEMENT = 0;
};

class TutorialWindow : public GuiElement {
    struct Key {};

public:
    PLATFORM_CLASS_INFO

    using Fields = TutorialWindowFields;
    static inline platform::ProcessFields<Fields> s_fields;
    // Design units unless noted.
    static inline uint32_t& WINDOW_WIDTH = s_fields->WINDOW_WIDTH;
    static inline uint32_t& WINDOW_HEIGHT = s_fields->WINDOW_HEIGHT;
    static inline uint32_t& WINDOW_ROUND_RADIOUS = s_fields->WINDOW_ROUND_RADIOUS;
    static inline uint32_t& WINDOW_COLOR = s_fields->WINDOW_COLOR;
    static inline uint32_t& WINDOW_OUTLINE_COLOR = s_fields->WINDOW_OUTLINE_COLOR;
    static inline uint32_t& WINDOW_OUTLINE_THICKNESS = s_fields->WINDOW_OUTLINE_THICKNESS;
    static inline uint32_t& BUTTON_OUTLINE_COLOR = s_fields->BUTTON_OUTLINE_COLOR;
    static inline int32_t& CLOSE_ASSET_X_DISPLACEMENT = s_fields->CLOSE_ASSET_X_DISPLACEMENT;
    static inline int32_t& CLOSE_ASSET_Y_DISPLACEMENT = s_fields->CLOSE_ASSET_Y_DISPLACEMENT;

    static constexpr uint32_t TOP_LEFT = 0;
    static constexpr uint32_t TOP_MID = 1;
    static constexpr uint32_t TOP_RIGHT = 2;
    static constexpr uint32_t BOTTOM_LEFT = 3;
    static constexpr uint32_t BOTTOM_MID = 4;
    static constexpr uint32_t BOTTOM_RIGHT = 5;
    static constexpr uint32_t MIDDLE = 6;
    static constexpr const char16_t* OK_CLICKED_EVENT = u"OK_CLICKED_EVENT";
    static constexpr double TICK_MS = 500;

    explicit TutorialWindow(platform::MakeKey makeKey, Key);
    void postConstruct() override;
    static TutorialWindow& Instance();
    static std::shared_ptr<TutorialWindow> InstancePtr();

    // Rebuilds the whole content.
    void reset();
    void show();
    void hide();
    bool isVisible() const;
    void setText(const platform::String& text);
    // "" disables and hides the OK button (until the next show).
    void okAnnotation(const platform::String& text);
    // 0 to 6 align the window to the stage; other values leave it where it is.
    void location(uint32_t value);
    // Arms a countdown of 2 x seconds ticks of 500 ms; 0 arms nothing.
    void delayInSec(uint32_t seconds);
    void onOkButtonClick();
    void FinishTutorial();
    void showExitPopup(const TutorialExitDescriptorPtr& exit, const std::function<void()>& quit);
    void destroy() override;

    // For hosts and tests.
    const TypingTextPtr& typingText() const { return m_typingText; }
    const GuiTextQuickPtr& countdownLabel() const { return m_countdownLabel; }
    const GuiButtonWithBackgroundPtr& okButton() const { return m_okButton; }
    const GuiButtonWithBackgroundPtr& closeButton() const { return m_closeButton; }
    const platform::SpritePtr& contentLayer() const { return m_content; }
    const GuiElementPtr& exitPopup() const { return m_exitPopup; }
    const GuiButtonWithBackgroundPtr& yesButton() const { return m_yesButton; }
    const GuiButtonWithBackgroundPtr& noButton() const { return m_noButton; }
    int64_t remainingTicks() const { return m_remaining; }

private:
    void release();
    platform::DisplayObjectPtr picture(const platform::String& asset, const std::function<platform::DisplayObjectPtr()>& draw);
    platform::DisplayObjectPtr drawnButton();
    GuiButtonWithBackgroundPtr makeButton(const platform::String& label, std::function<void()> onClick);
    void startCountdown();
    void stopCountdown();
    void onTypingComplete(platform::Event& e);
    void onTick();
    void onCountdownComplete();
    void onYes();
    void onNo();

    platform::SpritePtr m_content;
    platform::SpritePtr m_backgroundLayer;
    platform::SpritePtr m_buttonLayer;
    platform::SpritePtr m_textLayer;
    platform::DisplayObjectPtr m_background;
    GuiButtonWithBackgroundPtr m_okButton;
    GuiButtonWithBackgroundPtr m_closeButton;
    GuiTextQuickPtr m_countdownLabel;
    TypingTextPtr m_typingText;
    std::shared_ptr<platform::Timer> m_countdown;
    int64_t m_remaining = 0;
    bool m_startWaitsForTyping = false;
    bool m_popupOpen = false;
    bool m_startOnResume = false;

    GuiElementPtr m_exitPopup;
    GuiButtonWithBackgroundPtr m_yesButton;
    GuiButtonWithBackgroundPtr m_noButton;
    std::function<void()> m_quit;
};

}  // namespace pimora
