#pragma once
// The Writer screen ("WriterScreen"): the header titled "Writer", the Writer card
// ("writerEditArea") and the search box over the card's top area. Each visit makes the card the
// current edit card, focuses it and installs a back function that leads to the main menu (removed
// when the screen is left). The search box keeps its text between visits.
#include <memory>

#include "lexiquill/screens/LexiquillEditable.hpp"

namespace lexiquill {

class EditArea;
class WriterSearchComponent;

class WriterScreen : public LexiquillEditable {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"WriterScreen";
    explicit WriterScreen(platform::MakeKey makeKey);

    void init() override;
    void reset() override;
    void clear() override;

    const std::shared_ptr<EditArea>& editArea() const { return m_editArea; }
    const std::shared_ptr<WriterSearchComponent>& search() const { return m_search; }

private:
    std::shared_ptr<WriterSearchComponent> m_search;
    std::shared_ptr<EditArea> m_editArea;
};

}  // namespace lexiquill
