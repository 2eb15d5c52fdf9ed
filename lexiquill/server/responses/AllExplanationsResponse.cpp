/*
 * Reads the explanations table, unless the reply's error was routed.
 */
#include "lexiquill/server/responses/AllExplanationsResponse.hpp"

#include "lexiquill/server/responses/ReplyErrorRoute.hpp"
#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<AllExplanationsResponse> AllExplanationsResponse::fromObj(const platform::Value& obj) {
    // Checked first, so an error reply yields null and not a record whose table is undefined.
    if (ReplyErrorRoute::check(obj, false)) return nullptr;
    auto r = std::make_shared<AllExplanationsResponse>();
    r->explanations = ReplyReader::raw(obj, u"explanations");
    return r;
}

}  // namespace lexiquill
