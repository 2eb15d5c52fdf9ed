#pragma once
// Adjective and adverb synonyms of a word (lists of texts), none when not sent.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class EnrichmentDesc {
public:
    platform::Value adj = nullptr;
    platform::Value adv = nullptr;

    static std::shared_ptr<EnrichmentDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
