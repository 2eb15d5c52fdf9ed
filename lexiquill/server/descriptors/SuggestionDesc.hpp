#pragma once
// One suggestion of a correction.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class SuggestionDesc {
public:
    // The replacement text; none: the suggestion is shown by its alert.
    std::optional<platform::String> replace;
    std::optional<platform::String> alert;
    // "grammar", "spelling" or "style".
    std::optional<platform::String> type;
    // The key into the explanations table.
    std::optional<platform::String> explanationCode;
    std::optional<platform::String> score;

    static std::shared_ptr<SuggestionDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
