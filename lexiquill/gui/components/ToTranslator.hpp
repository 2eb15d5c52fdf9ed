#pragma once
// The Translator card's output pane: a line along its top and, under it, a scrolling list that
// holds one wrapping label with the latest translation, and a scroll bar that follows the list.
//
// submit reads a reply of the translation endpoint: the translation is everything after the
// first "translation". It is shown as HTML in a fresh bidirectional field with its links inert
// (the text comes from a remote service). A reply without "translation" is no translation: the
// pane keeps what it showed and submit says so.
#include <memory>
#include <optional>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class PanelLine;

class ToTranslator : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    ToTranslator(platform::MakeKey makeKey, const platform::String& id, double width, double height);

    // False, and nothing shown, for a reply without "translation".
    bool submit(const platform::String& reply);
    // The translation shown; none before the first one.
    const std::optional<platform::String>& text() const { return m_currText; }

    // The translation part of a reply: what follows the first "translation", or none.
    static std::optional<platform::String> translationOf(const platform::String& reply);

    const std::shared_ptr<pimora::GuiTextQuick>& textTQ() const { return m_textTQ; }
    const std::shared_ptr<pimora::GuiScroller>& scroll() const { return m_scroll; }
    const std::shared_ptr<pimora::GuiScrollBarLogic>& scrollbar() const { return m_scrollbar; }

private:
    std::shared_ptr<PanelLine> m_line;
    std::shared_ptr<pimora::GuiScroller> m_scroll;
    std::shared_ptr<pimora::GuiTextQuick> m_textTQ;
    std::shared_ptr<pimora::GuiScrollBarLogic> m_scrollbar;
    std::optional<platform::String> m_currText;
};

}  // namespace lexiquill
