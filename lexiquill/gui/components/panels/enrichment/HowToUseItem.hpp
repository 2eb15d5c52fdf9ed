#pragma once
// The How To Use row of the Enrichment accordion.
#include "lexiquill/gui/components/panels/enrichment/HowToUseArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapAreaItem.hpp"

namespace lexiquill {

class UsageDesc;

class HowToUseItem : public SwapAreaItem<HowToUseArea, UsageDesc> {
public:
    PLATFORM_CLASS_INFO

    using SwapAreaItem::SwapAreaItem;
};

}  // namespace lexiquill
