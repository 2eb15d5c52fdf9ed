#pragma once
// The Thesaurus row of the Enrichment accordion.
#include "lexiquill/gui/components/panels/enrichment/ThesaurusArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapAreaItem.hpp"

namespace lexiquill {

class ThesaurusDesc;

class ThesaurusItem : public SwapAreaItem<ThesaurusArea, ThesaurusDesc> {
public:
    PLATFORM_CLASS_INFO

    using SwapAreaItem::SwapAreaItem;
};

}  // namespace lexiquill
