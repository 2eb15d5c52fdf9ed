#pragma once
// The Translator screen ("TranslatorScreen"): the header titled "Translator" and its search box
// (emptied on every visit). Each visit installs the back function that returns to the main menu
// and leaves it installed. Its card is the current edit card while it is shown; leaving it takes
// the card's source pane off the stage.
#include <memory>

#include "lexiquill/screens/LexiquillEditable.hpp"

namespace lexiquill {

class TranslatorEditArea;
class WriterSearchComponent;

class TranslatorScreen : public LexiquillEditable {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"TranslatorScreen";
    explicit TranslatorScreen(platform::MakeKey makeKey);

    void init() override;
    void reset() override;
    void clear() override;

    const std::shared_ptr<WriterSearchComponent>& search() const { return m_search; }
    const std::shared_ptr<TranslatorEditArea>& card() const { return m_card; }

private:
    std::shared_ptr<WriterSearchComponent> m_search;
    std::shared_ptr<TranslatorEditArea> m_card;
};

}  // namespace lexiquill
