#pragma once
// The Translator screen ("TranslatorScreen"): the header titled "Translator" and its search box
// (emptied on every visit). Each visit installs the back function that returns to the main menu
// and leaves it installed. The Translator card is not part of this build yet: until it is, the
// screen has no current edit card.
#include <memory>

#include "lexiquill/screens/LexiquillEditable.hpp"

namespace lexiquill {

class WriterSearchComponent;

class TranslatorScreen : public LexiquillEditable {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"TranslatorScreen";
    TranslatorScreen();

    void init() override;
    void reset() override;
    void clear() override;

    const std::shared_ptr<WriterSearchComponent>& search() const { return m_search; }

private:
    std::shared_ptr<WriterSearchComponent> m_search;
};

}  // namespace lexiquill
