#pragma once
// The prepositions used with a word as a noun and as a verb (lists of texts as received).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class PrepositionsDesc {
public:
    platform::Value noun = nullptr;
    platform::Value verb = nullptr;

    static std::shared_ptr<PrepositionsDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
