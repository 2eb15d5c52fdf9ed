#pragma once
// The How To Use tab: the prepositions a word takes as a noun and as a verb, and sample sentences.
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/EnrichmentTextArea.hpp"

namespace lexiquill {

class UsageDesc;

class HowToUseArea : public EnrichmentTextArea {
public:
    PLATFORM_CLASS_INFO

    HowToUseArea(platform::MakeKey makeKey, double width, double height);

    // True when the tab has something to show.
    bool updateData(const std::shared_ptr<UsageDesc>& desc);
};

}  // namespace lexiquill
