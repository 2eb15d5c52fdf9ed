#pragma once
// "all_explanations": the whole table of correction explanations; params stay empty.
#include "lexiquill/server/requests/GeneralRequest.hpp"

namespace lexiquill {

class AllExplanationRequest : public GeneralRequest {
public:
    AllExplanationRequest();

    // An AllExplanationsResponse, or null when the reply carried the service's error object.
    GeneralResponsePtr parse(const platform::String& reply) override;
};

}  // namespace lexiquill
