/*
 * Asks for the information on one word and parses the reply.
 */
#include "lexiquill/server/requests/WordInfoRequest.hpp"

#include "lexiquill/server/responses/WordInfoResponse.hpp"
#include "platform/core/Json.hpp"

namespace lexiquill {

WordInfoRequest::WordInfoRequest(const std::optional<platform::String>& word) {
    action = u"word_info";
    // The key is set even without a word, as null, which keeps it distinct from an empty word.
    params.set(u"word", word ? platform::Value(*word) : platform::Value(nullptr));
}

GeneralResponsePtr WordInfoRequest::parse(const platform::String& reply) {
    return WordInfoResponse::fromObj(platform::parseJson(reply));
}

}  // namespace lexiquill
