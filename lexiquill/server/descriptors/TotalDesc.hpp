#pragma once
// The total score of a writing review: sent as a number or a numeric text, kept as text.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class TotalDesc {
public:
    std::optional<platform::String> score;
    std::optional<platform::String> tip;

    static std::shared_ptr<TotalDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
