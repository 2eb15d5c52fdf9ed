#pragma once
// The reply of "checktext": the corrections in reply order, the info block and the debug value.
#include <memory>
#include <vector>

#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/descriptors/InfoDesc.hpp"
#include "lexiquill/server/responses/GeneralResponse.hpp"

namespace lexiquill {

class CheckTextResponse : public GeneralResponse {
public:
    std::vector<std::shared_ptr<CorrectionDesc>> corrections;
    std::shared_ptr<InfoDesc> info;
    platform::Value debug;

    // Fails on a missing `corrections`, `info` or `info.writingReview`, a null correction or
    // suggestion, and `scores` without `total`.
    static std::shared_ptr<CheckTextResponse> fromObj(const platform::Value& obj);
    void setCorrections(const platform::Value& list);
};

}  // namespace lexiquill
