#pragma once
// One entry of the explanations table, built by the Enrichment accordion from the
// "all_explanations" reply.
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class ExplanationDesc {
public:
    std::optional<platform::String> RuleName;
    std::optional<platform::String> Explanation;
    std::optional<platform::String> Definition;
    std::optional<platform::String> Example;
    // Set by the caller to the code it looked up.
    std::optional<platform::String> code;

    // Null when given nothing (undefined or null).
    static std::shared_ptr<ExplanationDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
