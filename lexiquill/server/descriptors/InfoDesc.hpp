#pragma once
// The `info` block of a "checktext" reply.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

#include "lexiquill/server/descriptors/WritingReviewDesc.hpp"

namespace lexiquill {

class InfoDesc {
public:
    std::shared_ptr<WritingReviewDesc> writingReview;

    static std::shared_ptr<InfoDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
