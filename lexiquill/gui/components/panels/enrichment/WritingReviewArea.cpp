/*
 * Lays out the review tab once, in the constructor, and later changes its values in place. The
 * bars are built first because the counts are placed in the height the bars leave free. updateData
 * then passes scores through objectFraction and scoreFraction to the bars, and hands the counts on
 * as they come.
 */
#include "lexiquill/gui/components/panels/enrichment/WritingReviewArea.hpp"

#include <cmath>

#include "lexiquill/gui/components/panels/enrichment/review/ErrorsCountReview.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/ReviewBar.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/WordsCountReview.hpp"
#include "lexiquill/server/descriptors/CountsDesc.hpp"
#include "lexiquill/server/descriptors/ScoresDesc.hpp"
#include "lexiquill/server/descriptors/WritingReviewDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WritingReviewArea, u"lexiquill.gui.components.panels.enrichment::WritingReviewArea",
                           &SwapArea::staticClassInfo())

WritingReviewArea::WritingReviewArea(platform::MakeKey makeKey, double width, double height)
    : SwapArea(makeKey, u"WritingReviewArea", width, height) {
    const auto& phrases = *Globals::phrases();
    const double s30 = pimora::ScalingFactors::getScaleNum(30);
    // Two columns with a gap of s30 between them: a width of 630 and a gap of 30 give bars of 300.
    const double barW = (width - s30) * 0.5;
    // The factors multiply to 0.0875 of the height, cut to a whole number: 410 gives 35.875, so
    // 35.
    const double barH = std::trunc(height * 0.5 * 0.25 * 0.7);
    auto bar = [&](double fraction, const platform::String& title, const platform::String& id) {
        return platform::make<ReviewBar>(barW, barH, Globals::regularColor, fraction, title, id);
    };
    // The fractions here are starting values, which a bar keeps until a review brings a score
    // object for it.
    m_sentenceLength = bar(0.5, phrases.sentenceLength, u"sentenceLength");
    m_sentenceStructure = bar(0.8, phrases.sentenceStructure, u"sentenceStructure");
    m_voice = bar(1, phrases.voice, u"voice");
    m_redundancy = bar(0.2, phrases.redundancy, u"redundancy");
    m_holder = platform::make<platform::Sprite>();
    m_sentenceStructure->setY(m_sentenceLength->y() + m_sentenceLength->height());
    m_voice->setX(m_sentenceLength->x() + m_sentenceLength->width() + s30);
    m_redundancy->setX(m_voice->x());
    m_redundancy->setY(std::trunc(m_voice->y() + m_voice->height()));
    for (const auto& b : {m_sentenceLength, m_sentenceStructure, m_voice, m_redundancy}) m_holder->addChild(b);
    // Measured after all four bars are added, since the holder's height depends on them.
    const double holderH = m_holder->height();
    m_holder->setY(std::trunc(height - holderH - pimora::ScalingFactors::getScaleNum(20)));
    addChild(m_holder);

    m_words = platform::make<WordsCountReview>();
    m_errors = platform::make<ErrorsCountReview>();
    // Centres the counts in the space above the bars: with a height of 410, bars of 100 and counts
    // of 110, y is 100.
    m_words->setY((height - holderH - m_words->height()) / 2);
    m_errors->setY(m_words->y());
    // The holder is moved vertically but not sideways, so the second column's x also holds in this
    // area.
    m_errors->setX(m_voice->x());
    addChild(m_words);
    addChild(m_errors);
}

// The result is not clamped: 12 gives 1.2. Infinite values give 0, like text that is not a number.
double WritingReviewArea::scoreFraction(const platform::Value& score) {
    const double n = score.toNumber();
    if (!std::isfinite(n)) return 0;
    return std::trunc(n) / 10;
}

// An empty result differs from 0: it makes updateData leave the bar alone, while 0 is passed to
// the bar.
std::optional<double> WritingReviewArea::objectFraction(const platform::Value& scoreObject) {
    if (!scoreObject.isObject()) return std::nullopt;
    return scoreFraction(scoreObject.get(u"score"));
}

// Scores and counts are applied independently, so a review with one of them still updates that
// half. A null review changes nothing.
void WritingReviewArea::updateData(const std::shared_ptr<WritingReviewDesc>& desc) {
    if (!desc) return;
    if (const auto& scores = desc->scores) {
        auto feed = [](ReviewBar& bar, const platform::Value& object) {
            if (auto f = objectFraction(object)) bar.update(*f);
        };
        feed(*m_sentenceLength, scores->length);
        feed(*m_sentenceStructure, scores->structure);
        feed(*m_voice, scores->passive);
        feed(*m_redundancy, scores->redundancy);
    }
    if (const auto& counts = desc->counts) {
        m_words->updateCharactersCount(counts->characters);
        m_words->updateSentenceCount(counts->sentences);
        m_words->updateWordCount(counts->words);
        m_errors->updateGrammarErrors(counts->grammar);
        m_errors->updateSpellingErrors(counts->spelling);
        m_errors->updateStyleTips(counts->style);
    }
}

}  // namespace lexiquill
