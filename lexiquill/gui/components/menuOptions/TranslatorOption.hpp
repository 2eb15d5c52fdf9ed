#pragma once
// The "Translator" option: the click report, then the Translator screen 300 ms later.
#include "lexiquill/gui/components/menuOptions/MenuOptionComponent.hpp"

namespace lexiquill {

class TranslatorOption : public MenuOptionComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"TranslatorOption";
    explicit TranslatorOption(platform::MakeKey makeKey, MenuOptionsComponent* component);
    void doClick() override;
};

}  // namespace lexiquill
