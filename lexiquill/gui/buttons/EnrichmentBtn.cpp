/*
 * Draws a label over a tinted picture and runs the given action on taps while m_enabled is true.
 * Colour and enabled state are separate: disable() changes both, while update() and enable() each
 * change one.
 */
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "platform/geom/ColorTransform.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EnrichmentBtn, u"lexiquill.gui.buttons::EnrichmentBtn", &LexiquillBtn::staticClassInfo())

EnrichmentBtn::EnrichmentBtn(platform::MakeKey makeKey, std::function<void()> action)
    : LexiquillBtn(makeKey, u"EnrichmentBtn"), m_action(std::move(action)) {
    m_picture = AppPictures::picture(u"checkBtn");
    m_label = platform::make<pimora::GuiTextQuick>(Globals::phrases()->enrichment, 40, 0xFFFFFF, Globals::defTitleFont);
    addChild(m_picture);
    addChild(m_label);
    // Rounded to whole units: a picture 200 wide with a label 121 wide gives 39.5, so x becomes
    // 40.
    m_label->setX(std::round((m_picture->width() - m_label->width()) / 2));
    m_label->setY(std::round((m_picture->height() - m_label->height()) / 2));
}

void EnrichmentBtn::tint(uint32_t color, double alpha) {
    // A fresh transform on each call keeps the 0.3 opacity set by disable() from carrying over
    // into the next update().
    platform::ColorTransform ct;
    ct.setColor(color);
    ct.alphaMultiplier = alpha;
    m_picture->setColorTransform(ct);
}

// A button greyed by disable() needs both this and enable() to be fully back.
void EnrichmentBtn::update(const StatusParams& params) { tint(params.btnColor, 1); }

void EnrichmentBtn::enable() { m_enabled = true; }

void EnrichmentBtn::disable() {
    tint(Globals::regularColor, 0.3);
    m_enabled = false;
}

void EnrichmentBtn::onClick(platform::MouseEvent& e) {
    // The tap is dropped here, not kept for a replay as in HeldTapBtn.
    if (!m_enabled) return;
    LexiquillBtn::onClick(e);
    if (m_action) {
        const auto action = m_action;
        action();
    }
}

}  // namespace lexiquill
