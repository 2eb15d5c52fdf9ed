#pragma once
// The Writing Review tab: four score bars in a two-by-two grid at the bottom, and the sentence,
// word and character counts beside the error counts above them. A review without scores or
// counts, or without one of the four score objects, leaves that part as it was.
#include <memory>
#include <optional>

#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class ReviewBar;
class WordsCountReview;
class ErrorsCountReview;
class WritingReviewDesc;

class WritingReviewArea : public SwapArea {
public:
    PLATFORM_CLASS_INFO

    WritingReviewArea(platform::MakeKey makeKey, double width, double height);

    void updateData(const std::shared_ptr<WritingReviewDesc>& desc);

    // A score (a number or its text) cut to its integer part over 10; a text that is no number
    // gives 0. Scores run from 0 to 10, so 7.9 gives 0.7.
    static double scoreFraction(const platform::Value& score);
    // The fraction of a score object's `score`; none when the object is missing.
    static std::optional<double> objectFraction(const platform::Value& scoreObject);

    const std::shared_ptr<ReviewBar>& sentenceLength() const { return m_sentenceLength; }
    const std::shared_ptr<ReviewBar>& sentenceStructure() const { return m_sentenceStructure; }
    const std::shared_ptr<ReviewBar>& voice() const { return m_voice; }
    const std::shared_ptr<ReviewBar>& redundancy() const { return m_redundancy; }
    const std::shared_ptr<WordsCountReview>& wordsCount() const { return m_words; }
    const std::shared_ptr<ErrorsCountReview>& errorsCount() const { return m_errors; }
    const platform::SpritePtr& holder() const { return m_holder; }

private:
    platform::SpritePtr m_holder;
    std::shared_ptr<ReviewBar> m_sentenceLength;
    std::shared_ptr<ReviewBar> m_sentenceStructure;
    std::shared_ptr<ReviewBar> m_voice;
    std::shared_ptr<ReviewBar> m_redundancy;
    std::shared_ptr<WordsCountReview> m_words;
    std::shared_ptr<ErrorsCountReview> m_errors;
};

}  // namespace lexiquill
