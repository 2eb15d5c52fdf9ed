#pragma once
// The Synonyms tab: adjective and adverb synonyms, as body lines.
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/EnrichmentTextArea.hpp"

namespace lexiquill {

class EnrichmentDesc;

class SynonymsArea : public EnrichmentTextArea {
public:
    PLATFORM_CLASS_INFO

    SynonymsArea(platform::MakeKey makeKey, double width, double height);

    // True when the tab has something to show.
    bool updateData(const std::shared_ptr<EnrichmentDesc>& desc);
};

}  // namespace lexiquill
