/*
 * Gives SwapEvent its class info, built on the first call and shared afterwards, and a text form
 * showing swapID.
 */
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"

namespace lexiquill {

const platform::ClassInfo& SwapEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.gui.components.panels.enrichment::SwapEvent");
    return info;
}

platform::String SwapEvent::toString() const { return describe(u"SwapEvent", textField(u"swapID", swapID)); }

}  // namespace lexiquill
