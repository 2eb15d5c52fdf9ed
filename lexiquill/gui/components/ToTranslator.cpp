/*
 * Turns a raw reply into visible text: translationOf cuts out the translation, submit puts it in
 * the label, and the scroller is rebuilt around it. The constructor lays out the line, the list
 * and its bar once; after that just the label's field and text change. The stored string and the
 * label are set together, so text() matches what is shown.
 */
#include "lexiquill/gui/components/ToTranslator.hpp"

#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/text/BidiTextField.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ToTranslator, u"lexiquill.gui.components::ToTranslator",
                           &LexiquillComponent::staticClassInfo())

namespace {
constexpr char16_t kMarker[] = u"translation";
}

ToTranslator::ToTranslator(platform::MakeKey makeKey, const platform::String& id, double width, double height)
    : LexiquillComponent(makeKey, id) {
    const double s15 = pimora::ScalingFactors::getScaleNum(15);
    m_line = platform::make<PanelLine>(u"", width, Globals::regularColor);
    addChild(m_line);
    m_scroll = platform::make<pimora::GuiScroller>(width, 0.95 * height);
    // The list fills what the gap leaves: for a height of 200 it starts 11 below the line's y and
    // is 190 tall, so it ends at 201.
    m_scroll->setY(m_line->y() + 1 + 0.05 * height);
    m_textTQ = platform::make<pimora::GuiTextQuick>(u"", 35, Globals::regularColor, Globals::defInputTextFont, 0x000000,
                                                    0, u"", false);
    m_textTQ->setMaxWidth(width);
    m_scroll->submitItem(m_textTQ);

    auto thumb = platform::make<platform::Sprite>();
    thumb->graphics().beginFill(0xCAEAFF);
    thumb->graphics().drawRoundRect(0, 5, s15, height, 0.15 * height, 0.15 * height);
    thumb->graphics().endFill();
    m_scrollbar = platform::make<pimora::GuiScrollBarLogic>(
        height - pimora::ScalingFactors::getScaleNum(25), s15,
        [thumb](double) -> platform::DisplayObjectPtr { return thumb; }, nullptr, nullptr, nullptr, false);
    m_scrollbar->setEnableMouse(false);
    m_scroll->bindScrollbar(m_scrollbar);
    addChild(m_scroll);
    m_scroll->build();
}

// For "xtranslationHola" the marker is found at 1 and is 11 long, so the result is "Hola".
std::optional<platform::String> ToTranslator::translationOf(const platform::String& reply) {
    const auto at = reply.find(kMarker);
    if (at == platform::String::npos) return std::nullopt;
    return reply.substr(at + std::char_traits<char16_t>::length(kMarker));
}

bool ToTranslator::submit(const platform::String& reply) {
    const auto translation = translationOf(reply);
    if (!translation) return false;
    // The field is swapped before the text is set, so the HTML goes into the new one.
    if (m_textTQ->m_textField) {
        auto field = platform::make<platform::BidiTextField>();
        field->setEmbedFonts(true);
        field->setAntiAliasType(platform::AntiAliasType::ADVANCED);
        field->setLinksEnabled(false);
        m_textTQ->m_textField = field;
    }
    m_currText = translation;
    m_textTQ->setHtmlText(*m_currText);
    // The wrapped label may have a new height, so the list is laid out again.
    m_scroll->build();
    return true;
}

}  // namespace lexiquill
