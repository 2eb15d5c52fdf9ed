#pragma once
// A stretch of the text to leave unchecked, a parameter of "checktext".
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class IgnoreDesc {
public:
    int32_t from = 0;
    int32_t to = 0;
    int32_t explanationCode = 0;

    platform::Value toValue() const;

    static std::shared_ptr<IgnoreDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
