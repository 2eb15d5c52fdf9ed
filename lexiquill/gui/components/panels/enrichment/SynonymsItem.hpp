#pragma once
// The Synonyms row of the Enrichment accordion.
#include "lexiquill/gui/components/panels/enrichment/SynonymsArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapAreaItem.hpp"

namespace lexiquill {

class EnrichmentDesc;

class SynonymsItem : public SwapAreaItem<SynonymsArea, EnrichmentDesc> {
public:
    PLATFORM_CLASS_INFO

    using SwapAreaItem::SwapAreaItem;
};

}  // namespace lexiquill
