#pragma once
// The scores of a writing review: the total (required once scores are sent) and the raw score objects.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

#include "lexiquill/server/descriptors/TotalDesc.hpp"

namespace lexiquill {

class ScoresDesc {
public:
    std::shared_ptr<TotalDesc> total;
    platform::Value length;
    platform::Value structure;
    platform::Value redundancy;
    platform::Value passive;
    platform::Value informal;
    platform::Value wordChoice;

    static std::shared_ptr<ScoresDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
