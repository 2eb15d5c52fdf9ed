#pragma once
// The sentence, word and character counts of the writing review, one line each, in the short
// form of Globals::convertBigInt.
#include <array>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class WordsCountReview : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    explicit WordsCountReview(platform::MakeKey makeKey, const platform::String& id = u"WordsCountReview");

    void updateSentenceCount(int32_t value);
    void updateWordCount(int32_t value);
    void updateCharactersCount(int32_t value);
    const pimora::GuiTextQuickPtr& line(size_t i) const { return m_lines.at(i); }

private:
    void setLine(size_t i, int32_t value);

    std::array<platform::String, 3> m_names;
    std::array<pimora::GuiTextQuickPtr, 3> m_lines;
};

}  // namespace lexiquill
