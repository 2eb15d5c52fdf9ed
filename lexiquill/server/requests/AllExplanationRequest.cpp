/*
 * Names the action for the explanations table and turns the reply text into its record, passing on
 * a null record when an error was routed.
 */
#include "lexiquill/server/requests/AllExplanationRequest.hpp"

#include "lexiquill/server/responses/AllExplanationsResponse.hpp"
#include "platform/core/Json.hpp"

namespace lexiquill {

AllExplanationRequest::AllExplanationRequest() { action = u"all_explanations"; }

GeneralResponsePtr AllExplanationRequest::parse(const platform::String& reply) {
    return AllExplanationsResponse::fromObj(platform::parseJson(reply));
}

}  // namespace lexiquill
