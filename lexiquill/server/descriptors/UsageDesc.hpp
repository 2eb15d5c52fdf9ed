#pragma once
// How a word is used: its prepositions and sample sentences.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

#include "lexiquill/server/descriptors/PrepositionsDesc.hpp"

namespace lexiquill {

class UsageDesc {
public:
    std::shared_ptr<PrepositionsDesc> prep;
    platform::Value samples = nullptr;

    static std::shared_ptr<UsageDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
