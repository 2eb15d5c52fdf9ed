/*
 * Passes its caption and screen id to the base class, which does the reporting and the delayed
 * switch; the phrases must exist before construction, because they are dereferenced there.
 */
#include "lexiquill/gui/components/menuOptions/WriterOption.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WriterOption, u"lexiquill.gui.components.menuOptions::WriterOption",
                           &MenuOptionComponent::staticClassInfo())

WriterOption::WriterOption(platform::MakeKey makeKey, MenuOptionsComponent* component)
    : MenuOptionComponent(makeKey, component, ID, Globals::phrases()->writer) {}

void WriterOption::doClick() { reportAndGoLater(u"WriterScreen"); }

}  // namespace lexiquill
