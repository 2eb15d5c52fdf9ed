#pragma once
// The review block of a "checktext" reply: scores and counts, each none when not sent.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

#include "lexiquill/server/descriptors/CountsDesc.hpp"
#include "lexiquill/server/descriptors/ScoresDesc.hpp"

namespace lexiquill {

class WritingReviewDesc {
public:
    std::shared_ptr<ScoresDesc> scores;
    std::shared_ptr<CountsDesc> counts;

    static std::shared_ptr<WritingReviewDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
