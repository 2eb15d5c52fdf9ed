#pragma once
// The Thesaurus tab: the words related to the corrected word.
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/EnrichmentTextArea.hpp"

namespace lexiquill {

class ThesaurusDesc;

class ThesaurusArea : public EnrichmentTextArea {
public:
    PLATFORM_CLASS_INFO

    ThesaurusArea(platform::MakeKey makeKey, double width, double height);

    // True when the tab has something to show.
    bool updateData(const std::shared_ptr<ThesaurusDesc>& desc);
};

}  // namespace lexiquill
