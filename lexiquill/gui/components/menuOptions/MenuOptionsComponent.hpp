#pragma once
// The main menu's three options, Writer, Translator and Writing Tutorials, stacked without gaps:
// a radio group by element id (the tapped option on, the others off). All start off; the option
// tapped last stays on until another is tapped.
#include <memory>
#include <vector>

#include "lexiquill/gui/components/LexiquillComponent.hpp"

namespace lexiquill {

class MenuOptionComponent;
class WriterOption;
class TranslatorOption;
class WritingTutorialsOption;

class MenuOptionsComponent : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"MenuOptionsComponent";
    explicit MenuOptionsComponent(platform::MakeKey makeKey);
    void postConstruct() override;

    void allOff();
    // Clicks the first option that is on; nothing when none is.
    void moveToScreen();

    const std::vector<std::shared_ptr<MenuOptionComponent>>& items() const { return m_items; }
    const std::shared_ptr<WriterOption>& writer() const { return m_writer; }
    const std::shared_ptr<TranslatorOption>& translator() const { return m_translator; }
    const std::shared_ptr<WritingTutorialsOption>& tutorial() const { return m_tutorial; }

private:
    void onOptionClick(platform::Event& e);

    std::vector<std::shared_ptr<MenuOptionComponent>> m_items;
    std::shared_ptr<WriterOption> m_writer;
    std::shared_ptr<TranslatorOption> m_translator;
    std::shared_ptr<WritingTutorialsOption> m_tutorial;
};

}  // namespace lexiquill
