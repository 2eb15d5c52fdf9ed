/*
 * Stacks three text lines, each a name and a count. The constructor builds them with a starting
 * number, and the update methods rewrite one line each through setLine, leaving its place alone.
 */
#include "lexiquill/gui/components/panels/enrichment/review/WordsCountReview.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WordsCountReview, u"lexiquill.gui.components.panels.enrichment.review::WordsCountReview",
                           &pimora::GuiElement::staticClassInfo())

WordsCountReview::WordsCountReview(platform::MakeKey makeKey, const platform::String& id)
    : pimora::GuiElement(makeKey, id) {
    const auto& phrases = *Globals::phrases();
    // This order fixes the line indexes used by the update methods: sentences 0, words 1,
    // characters 2. It is set before the loop because setLine reads it.
    m_names = {phrases.sentenceCount, phrases.wordCount, phrases.characters};
    double y = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i] = platform::make<pimora::GuiTextQuick>(u"", 32, Globals::regularColor, Globals::defTitleFont);
        // The text goes in before the height is read to place the next line.
        setLine(i, 300);
        m_lines[i]->setY(y);
        y = m_lines[i]->y() + m_lines[i]->height();
        addChild(m_lines[i]);
    }
}

void WordsCountReview::setLine(size_t i, int32_t value) {
    m_lines[i]->setText(m_names[i] + u" : " + Globals::convertBigInt(value));
}

void WordsCountReview::updateSentenceCount(int32_t value) { setLine(0, value); }

void WordsCountReview::updateWordCount(int32_t value) { setLine(1, value); }

void WordsCountReview::updateCharactersCount(int32_t value) { setLine(2, value); }

}  // namespace lexiquill
