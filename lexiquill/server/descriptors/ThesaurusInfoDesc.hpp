#pragma once
// A word and its related words.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class ThesaurusInfoDesc {
public:
    std::optional<platform::String> word;
    platform::Value thesaurus = nullptr;

    static std::shared_ptr<ThesaurusInfoDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
