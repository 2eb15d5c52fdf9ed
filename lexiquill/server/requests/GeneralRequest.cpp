/*
 * Fills the envelope shared by the requests and writes it as JSON.
 */
#include "lexiquill/server/requests/GeneralRequest.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "platform/core/Json.hpp"

namespace lexiquill {

// The settings are copied here, before a derived constructor sets its action, so Globals must be
// loaded first; a later change there does not reach this request.
GeneralRequest::GeneralRequest()
    : api_user(Globals::apiUser), password(Globals::apiPassword), serial(Globals::serial) {}

platform::String GeneralRequest::toJson() const {
    platform::Value body = platform::Value::object({
        {u"product", product},
        {u"version", version},
        {u"api_user", api_user},
        {u"password", password},
        {u"serial", serial},
        {u"action", action},
        {u"debug", debug},
        {u"params", params},
    });
    return platform::stringifyJson(body, u"", platform::LoneSurrogates::replace);
}

GeneralResponsePtr GeneralRequest::parse(const platform::String&) { return nullptr; }

}  // namespace lexiquill
