#pragma once
// A complete button: a caller-supplied display object with an optional caption drawn into a
// bitmap and centred on it. A pointer click runs the click action unless it ends a drag (while
// drag-sensitive), arrives while the button is disabled, or arrives while the global mouse
// switch is off and the button honours it. With double clicks on, a click waits 250 ms (each
// click restarts the wait) so that a double click can take its place.
//
// simulateClick runs the click action once (through the dispatched "click" when the button's
// own handler takes it, otherwise directly), and a double click passes the same gates as a click.
#include <cstdint>
#include <functional>
#include <memory>

#include "pimora/guiModule/gui/buttons/GuiGeneralButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Timer.hpp"

namespace pimora {

class GuiButtonWithBackground : public GuiGeneralButton {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 0xFFFFFFFFu;

    // A null Content or onClick raises through the GUI module's logger before anything is
    // made or registered. NO_VALUE size and colour and the empty font take the GUI settings'
    // TEXT_SIZE, TEXT_COLOR and TEXT_FONT; the stroke colour is handed to the label as it is.
    GuiButtonWithBackground(platform::MakeKey makeKey, platform::DisplayObjectPtr Content,
                            std::function<void()> onClick, const platform::String& id = {},
                            const platform::String& buttonText = {}, uint32_t textSize = NO_VALUE,
                            uint32_t textColor = NO_VALUE, const platform::String& textFont = {},
                            uint32_t strokeColor = NO_VALUE, uint32_t yDisplacementText = 0,
                            bool useEnableMouse = true);
    void postConstruct() override;

    // The listener of the pointer's "click" on the button.
    void onMouseClick(platform::MouseEvent& e);
    // False while not drag-sensitive; otherwise whether the pointer has moved from the last
    // press by more than the click limit.
    bool dragging() const;

    void doClick() override;
    void doDoubleClick() override;
    void simulateClick() override;
    void simulateDoubleClick() override;

    bool enable() const { return m_enabled; }
    void setEnable(bool value) { m_enabled = value; }
    const platform::String& text() const { return m_caption; }
    // Redraws, even when the text is unchanged.
    void setText(const platform::String& value);
    uint32_t textColor() const { return m_captionColor; }
    // Redraws when the colour changes.
    void setTextColor(uint32_t value);
    bool dragSensitive() const { return m_dragSensitive; }
    void setDragSensitive(bool value) { m_dragSensitive = value; }
    const std::function<void()>& OnDoubleClickFunction() const { return m_onDoubleClick; }
    void setOnDoubleClickFunction(std::function<void()> value) { m_onDoubleClick = std::move(value); }
    // On: the button hears "doubleClick" and its children no longer take pointer events, so
    // the button is the target of both clicks. Off: the opposite.
    void setEnableDoubleClick(bool value);

    const platform::DisplayObjectPtr& visualContent() const { return m_content; }
    const std::shared_ptr<platform::Timer>& clickTimer() const { return m_clickTimer; }

    void destroy() override;

protected:
    // Holds the visual content and the caption bitmap.
    platform::SpritePtr m_contentSprite;

private:
    static const platform::String& checkedId(const platform::DisplayObjectPtr& content,
                                             const std::function<void()>& onClick, const platform::String& id);
    void draw();
    void onMouseDoubleClick(platform::MouseEvent& e);
    void onClickTimer(platform::TimerEvent& e);
    bool passesGates() const;

    platform::String m_caption;
    uint32_t m_captionSize;
    uint32_t m_captionColor;
    platform::String m_captionFont;
    uint32_t m_strokeColor;
    uint32_t m_captionDisplacement;
    platform::DisplayObjectPtr m_content;
    std::function<void()> m_onClick;
    std::function<void()> m_onDoubleClick;
    bool m_useEnableMouse;
    bool m_enabled = true;
    bool m_dragSensitive = true;
    std::shared_ptr<platform::Timer> m_clickTimer;
    // Set while simulateClick's own "click" (or "doubleClick") is dispatched; the handler
    // records there whether it took the event.
    bool* m_simulatedTaken = nullptr;
};

using GuiButtonWithBackgroundPtr = std::shared_ptr<GuiButtonWithBackground>;

}  // namespace pimora
