#pragma once
// The Definition tab: the reply carries nothing for it, so it never has anything to show and its row locks after every reply.
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/EnrichmentTextArea.hpp"

namespace lexiquill {

class DefinitionDesc;

class DefinitionArea : public EnrichmentTextArea {
public:
    PLATFORM_CLASS_INFO

    DefinitionArea(platform::MakeKey makeKey, double width, double height);

    // True when the tab has something to show.
    bool updateData(const std::shared_ptr<DefinitionDesc>& desc);
};

}  // namespace lexiquill
