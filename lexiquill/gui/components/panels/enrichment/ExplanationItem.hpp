#pragma once
// The Explanation row of the Enrichment accordion.
#include "lexiquill/gui/components/panels/enrichment/ExplanationArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapAreaItem.hpp"

namespace lexiquill {

class ExplanationDesc;

class ExplanationItem : public SwapAreaItem<ExplanationArea, ExplanationDesc> {
public:
    PLATFORM_CLASS_INFO

    using SwapAreaItem::SwapAreaItem;
};

}  // namespace lexiquill
