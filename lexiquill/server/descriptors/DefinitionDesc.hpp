#pragma once
// The definition record of a "word_info" reply; nothing is taken from the reply.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class DefinitionDesc {
public:


    static std::shared_ptr<DefinitionDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
