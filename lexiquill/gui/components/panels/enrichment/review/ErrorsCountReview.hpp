#pragma once
// The spelling, grammar and style counts of the writing review: each type's name in its colour,
// and beside it the count in the short form of Globals::convertBigInt. The counts keep their
// places when their texts grow.
#include <array>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class ErrorsCountReview : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    explicit ErrorsCountReview(platform::MakeKey makeKey, const platform::String& id = u"ErrorsCountReview");

    void updateSpellingErrors(int32_t value);
    void updateGrammarErrors(int32_t value);
    void updateStyleTips(int32_t value);
    const pimora::GuiTextQuickPtr& name(size_t i) const { return m_names.at(i); }
    const pimora::GuiTextQuickPtr& value(size_t i) const { return m_values.at(i); }

private:
    void setValue(size_t i, int32_t value);

    std::array<platform::String, 3> m_units;
    std::array<pimora::GuiTextQuickPtr, 3> m_names;
    std::array<pimora::GuiTextQuickPtr, 3> m_values;
};

}  // namespace lexiquill
