#pragma once
// The "Writer" option: the click report, then the Writer screen 300 ms later.
#include "lexiquill/gui/components/menuOptions/MenuOptionComponent.hpp"

namespace lexiquill {

class WriterOption : public MenuOptionComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"WriterOption";
    explicit WriterOption(platform::MakeKey makeKey, MenuOptionsComponent* component);
    void doClick() override;
};

}  // namespace lexiquill
