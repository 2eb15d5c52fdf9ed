#pragma once
// The "Technical support" link: any tap opens the support page (Globals::supportURL) in the
// system browser; no click report and no drag test.
#include "lexiquill/gui/components/menuGeneral/MenuGeneralComponent.hpp"

namespace platform {
class MouseEvent;
}

namespace lexiquill {

class TechSupportComponent : public MenuGeneralComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"TechSupportComponent";
    explicit TechSupportComponent(platform::MakeKey makeKey);
    void postConstruct() override;

private:
    void onTap(platform::MouseEvent& e);
};

}  // namespace lexiquill
