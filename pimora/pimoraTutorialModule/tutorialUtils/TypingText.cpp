/*
 * Types a text into a label through a chain of one-shot timers: each step shows one more unit and
 * schedules the next, and the step that finds nothing left dispatches COMPLETE_TYPING. A timer id
 * and its flag are the shared state; starting, resetting and destroying use them to cancel the old
 * chain, so two chains never type into one label.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/TypingText.hpp"

#include "pimora/utils/TimerUtils.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(TypingText, u"pimoraTutorialModule.tutorialUtils::TypingText", &GuiElement::staticClassInfo())

TypingText::TypingText(platform::MakeKey makeKey, const platform::String& text, double timeScale, bool /*sound*/,
                       uint32_t size, uint32_t color, const platform::String& font, const platform::String& id)
    : GuiElement(makeKey, id),
      m_text(text),
      m_timePerChar(20 * timeScale),
      m_size(size),
      m_color(color),
      m_font(font) {}

void TypingText::postConstruct() {
    GuiElement::postConstruct();
    m_label = platform::make<GuiTextQuick>(platform::String(), m_size, m_color, m_font);
    addChild(m_label);
}

void TypingText::setMaxWidth(double width) { m_label->setMaxWidth(width); }

void TypingText::schedule(uint32_t ms) {
    // A weak pointer, so a waiting step neither keeps the element alive nor touches it after its
    // end.
    std::weak_ptr<TypingText> weak = sharedAs<TypingText>();
    m_pending = TimerUtils::setTimeOut(
        [weak] {
            if (auto self = weak.lock()) {
                // Cleared before the step, which may schedule again and set it anew.
                self->m_hasPending = false;
                self->typeStep();
            }
        },
        ms);
    m_hasPending = true;
}

void TypingText::startTyping() {
    if (m_hasPending) TimerUtils::clearTimeOut(m_pending);
    m_hasPending = false;
    m_typing = true;
    m_typed.clear();
    m_label->setText(m_typed);
    m_index = 0;
    schedule(uint32_t(m_timePerChar));
}

void TypingText::typeStep() {
    if (m_index < m_text.size()) {
        const char16_t c = m_text[m_index++];
        m_typed += c;
        m_label->setText(m_typed);
        // At the default scale of 5 this is 100 ms, or 600 ms after a full stop.
        schedule(uint32_t(m_timePerChar) + (c == PAUSE_CHAR ? PAUSE_TIME : 0));
        return;
    }
    m_typing = false;
    dispatchEvent(std::make_shared<platform::Event>(COMPLETE_TYPING));
}

void TypingText::textType(const platform::String& text) {
    reset();
    m_text = text;
    startTyping();
}

// Stops without dispatching COMPLETE_TYPING; m_index stays, and startTyping rewinds it.
void TypingText::reset() {
    if (m_hasPending) TimerUtils::clearTimeOut(m_pending);
    m_hasPending = false;
    m_typed.clear();
    if (m_label) m_label->setText(m_typed);
    m_typing = false;
}

void TypingText::setFont(const platform::String& font) { m_label->setTextFont(font); }
void TypingText::setColor(uint32_t color) { m_label->setTextColor(color); }
void TypingText::setSize(uint32_t size) { m_label->setTextSize(size); }

void TypingText::destroy() {
    GuiElement::destroy();
    if (m_hasPending) TimerUtils::clearTimeOut(m_pending);
    m_hasPending = false;
    m_typing = false;
    if (m_label) m_label->destroy();
}

}  // namespace pimora
