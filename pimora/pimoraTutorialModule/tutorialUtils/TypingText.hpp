#pragma once
// A text typed out one UTF-16 unit at a time: 20 x the time scale ms per unit, 500 ms more
// after a full stop, then "TypingEvent.COMPLETE_TYPING". The first unit comes one interval
// after the start; an empty text completes after one interval.
#include <cstdint>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace pimora {

class TypingText : public GuiElement {
public:
    PLATFORM_CLASS_INFO
    static constexpr const char16_t* COMPLETE_TYPING = u"TypingEvent.COMPLETE_TYPING";
    static constexpr char16_t PAUSE_CHAR = u'.';
    static constexpr uint32_t PAUSE_TIME = 500;

    // The sound switch changes nothing; NO_VALUE size and colour and the empty font take the
    // GUI module's defaults.
    explicit TypingText(platform::MakeKey makeKey, const platform::String& text = {}, double timeScale = 5,
                        bool sound = true, uint32_t size = GuiTextQuick::NO_VALUE,
                        uint32_t color = GuiTextQuick::NO_VALUE, const platform::String& font = {},
                        const platform::String& id = {});
    void postConstruct() override;

    void setMaxWidth(double width);
    void startTyping();
    void textType(const platform::String& text);
    void reset();
    bool isTyping() const { return m_typing; }
    void setFont(const platform::String& font);
    void setColor(uint32_t color);
    void setSize(uint32_t size);
    // What has been typed so far.
    const platform::String& typed() const { return m_typed; }
    const GuiTextQuickPtr& label() const { return m_label; }
    void destroy() override;

private:
    void schedule(uint32_t ms);
    void typeStep();

    platform::String m_text;
    platform::String m_typed;
    GuiTextQuickPtr m_label;
    uint32_t m_index = 0;
    double m_timePerChar;
    uint32_t m_size;
    uint32_t m_color;
    platform::String m_font;
    bool m_typing = false;
    uint32_t m_pending = 0;
    bool m_hasPending = false;
};

using TypingTextPtr = std::shared_ptr<TypingText>;

}  // namespace pimora
