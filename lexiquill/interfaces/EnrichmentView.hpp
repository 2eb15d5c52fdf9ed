#pragma once
// What the Writer card needs of the Enrichment screen: filling it before it is shown.
#include <memory>

namespace lexiquill {

class CorrectionDesc;
class InfoDesc;

class EnrichmentView {
public:
    static constexpr const char16_t* ID = u"EnrichmentScreen";

    virtual ~EnrichmentView() = default;
    // Fills the accordion for the correction and the review of the last check.
    virtual void update(const std::shared_ptr<CorrectionDesc>& correction, const std::shared_ptr<InfoDesc>& info) = 0;
};

}  // namespace lexiquill
