/*
 * Supplies the caption and the target screen's id, leaving the report and the delay to
 * reportAndGoLater; the caption is read in the constructor, so the phrases must be loaded first.
 */
#include "lexiquill/gui/components/menuOptions/TranslatorOption.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TranslatorOption, u"lexiquill.gui.components.menuOptions::TranslatorOption",
                           &MenuOptionComponent::staticClassInfo())

TranslatorOption::TranslatorOption(platform::MakeKey makeKey, MenuOptionsComponent* component)
    : MenuOptionComponent(makeKey, component, ID, Globals::phrases()->translator) {}

void TranslatorOption::doClick() { reportAndGoLater(u"TranslatorScreen"); }

}  // namespace lexiquill
