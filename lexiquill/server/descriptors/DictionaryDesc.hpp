#pragma once
// A user dictionary, a parameter of "checktext".
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class DictionaryDesc {
public:
    int32_t dictionaryID = 0;
    platform::Value words = platform::Value::array();

    platform::Value toValue() const;

    static std::shared_ptr<DictionaryDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
