#pragma once
// The Definition row of the Enrichment accordion.
#include "lexiquill/gui/components/panels/enrichment/DefinitionArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapAreaItem.hpp"

namespace lexiquill {

class DefinitionDesc;

class DefinitionItem : public SwapAreaItem<DefinitionArea, DefinitionDesc> {
public:
    PLATFORM_CLASS_INFO

    using SwapAreaItem::SwapAreaItem;
};

}  // namespace lexiquill
