#pragma once
// The reply of "all_explanations": the explanations table as received (code -> explanation
// object). The only reader that looks for the service's error object.
#include <memory>

#include "lexiquill/server/responses/GeneralResponse.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class AllExplanationsResponse : public GeneralResponse {
public:
    platform::Value explanations;

    // Null after routing the reply's error object (ClientServerManager::checkForError, the
    // description not shown).
    static std::shared_ptr<AllExplanationsResponse> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
