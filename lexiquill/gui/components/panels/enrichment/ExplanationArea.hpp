#pragma once
// The Explanation tab: the rule's name, its explanation, and its definition and example when the table gives them.
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/EnrichmentTextArea.hpp"

namespace lexiquill {

class ExplanationDesc;

class ExplanationArea : public EnrichmentTextArea {
public:
    PLATFORM_CLASS_INFO

    ExplanationArea(platform::MakeKey makeKey, double width, double height);

    // True when the tab has something to show.
    bool updateData(const std::shared_ptr<ExplanationDesc>& desc);
};

}  // namespace lexiquill
