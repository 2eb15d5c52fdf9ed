#include "lexiquill/gui/buttons/LexiquillBtn.hpp"

#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillBtn, u"lexiquill.gui.buttons::LexiquillBtn",
                           &pimora::GuiGeneralButton::staticClassInfo())

LexiquillBtn::LexiquillBtn(const platform::String& id) : pimora::GuiGeneralButton(id) {}

void LexiquillBtn::postConstruct() {
    pimora::GuiGeneralButton::postConstruct();
    // A bound listener holds the button weakly.
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &LexiquillBtn::heardClick));
}

void LexiquillBtn::onClick(platform::MouseEvent&) { doClick(); }

}  // namespace lexiquill
