#pragma once
// The "Writing Tutorials" option: the click report, then at once the Tutorials screen; on the
// first use the screen first builds its list under the loading overlay and shows itself when the
// list is complete (a tap during that build starts no second one).
#include "lexiquill/gui/components/menuOptions/MenuOptionComponent.hpp"

namespace lexiquill {

class WritingTutorialsOption : public MenuOptionComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"WritingTutorialsOption";
    explicit WritingTutorialsOption(platform::MakeKey makeKey, MenuOptionsComponent* component);
    void doClick() override;
};

}  // namespace lexiquill
