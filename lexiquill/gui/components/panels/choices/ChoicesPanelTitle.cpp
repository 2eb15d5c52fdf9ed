/*
 * Composes the title as HTML, with the type word in its own colour, and centres it in the band
 * again after each update. The label is made once and only its text and position change.
 */
#include "lexiquill/gui/components/panels/choices/ChoicesPanelTitle.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/core/Number.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ChoicesPanelTitle, u"lexiquill.gui.components.panels.choices::ChoicesPanelTitle",
                           &pimora::GuiElement::staticClassInfo())

ChoicesPanelTitle::ChoicesPanelTitle(platform::MakeKey makeKey, double w, double bandHeight, double)
    : pimora::GuiElement(makeKey), m_bandHeight(bandHeight) {
    // The transparent rectangle gives the band its full size whatever the label's length.
    addChild(pimora::ShapeFactory::createRect(w, bandHeight, 0, 0));
    m_label = platform::make<pimora::GuiTextQuick>(u" ", 35, Globals::regularColor, Globals::defTitleFont);
    addChild(m_label);
}

namespace {
// Changes A to Z only; this is enough to compare with an ASCII word.
platform::String lowered(platform::String s) {
    for (auto& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}
}  // namespace

void ChoicesPanelTitle::update(const StatusParams& params) {
    const platform::String word =
        u"<font color=\"#" + platform::Number::toString(params.titleColor, 16) + u"\">" + params.titleText + u"</font>";
    const auto& phrases = *Globals::phrases();
    // The comparison ignores case, so "Style" and "STYLE" both take this wording.
    if (lowered(params.titleText) == u"style")
        m_label->setHtmlText(word + u" Suggestion, click Enrichment for more");
    else
        m_label->setHtmlText(phrases.choose + u" " + word + u" " + phrases.correction);
    m_label->setX(0);
    // Must follow setHtmlText, as it uses the new text's height: a band of 60 and a label of 40
    // give y = 10.
    m_label->setY((m_bandHeight - m_label->height()) / 2);
}

}  // namespace lexiquill
