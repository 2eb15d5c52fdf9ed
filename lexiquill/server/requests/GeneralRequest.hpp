#pragma once
// The base of every text-service request: an envelope of fixed client fields, the action and its
// parameters. The client posts toJson() and hands the reply text to parse(); the callback is held
// here for the client and never serialised.
#include <cmath>
#include <functional>
#include <memory>

#include "lexiquill/server/responses/GeneralResponse.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class GeneralRequest {
public:
    using Callback = std::function<void(const GeneralResponsePtr&)>;

    // A fresh envelope; the user and password settings and `serial` of Globals are read now.
    GeneralRequest();
    virtual ~GeneralRequest() = default;

    platform::String product = u"mobile";
    platform::String version = u"0.4";
    platform::String api_user;
    platform::String password;
    // NaN is written as null.
    double serial = NAN;
    platform::String action;
    int32_t debug = 0;
    Callback callback;
    platform::Value params = platform::Value::object();

    // The JSON body: every envelope field but the callback, text values as they stand, except
    // that a lone surrogate (a paste, or a cut through an emoji) goes as U+FFFD: the service reads
    // no escaped half, and one unit for one keeps the reply's positions right.
    platform::String toJson() const;
    // The reply record of the reply text; the base gives null. A reply that is not JSON or
    // lacks a key its reader requires raises an error.
    virtual GeneralResponsePtr parse(const platform::String& reply);
};

using GeneralRequestPtr = std::shared_ptr<GeneralRequest>;

}  // namespace lexiquill
