#pragma once
// The thesaurus record of a "word_info" reply.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

#include "lexiquill/server/descriptors/ThesaurusInfoDesc.hpp"

namespace lexiquill {

class ThesaurusDesc {
public:
    std::shared_ptr<ThesaurusInfoDesc> info;

    static std::shared_ptr<ThesaurusDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
