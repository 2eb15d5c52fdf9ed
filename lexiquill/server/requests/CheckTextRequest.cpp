/*
 * Packs a text, a dictionary and an ignore list into the parameters of a check, and parses the
 * reply into its record.
 */
#include "lexiquill/server/requests/CheckTextRequest.hpp"

#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "platform/core/Json.hpp"

namespace lexiquill {

CheckTextRequest::CheckTextRequest(const platform::String& text, const std::optional<DictionaryDesc>& dictionary,
                                   const std::vector<IgnoreDesc>& ignore) {
    action = u"checktext";
    params.set(u"text", text);
    // All three keys are set on every request, so a missing dictionary still goes out as a default
    // object.
    params.set(u"dictionary", dictionary.value_or(DictionaryDesc()).toValue());
    platform::Value list = platform::Value::array();
    for (const IgnoreDesc& item : ignore) list.push(item.toValue());
    params.set(u"ignore", list);
}

GeneralResponsePtr CheckTextRequest::parse(const platform::String& reply) {
    return CheckTextResponse::fromObj(platform::parseJson(reply));
}

}  // namespace lexiquill
