/*
 * Holds the review's counts as plain 32-bit integers that start at 0, with fromObj as the way to
 * fill them from a reply.
 */
#pragma once
// The counts of a writing review.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class CountsDesc {
public:
    int32_t sentences = 0;
    int32_t words = 0;
    int32_t characters = 0;
    int32_t grammar = 0;
    int32_t spelling = 0;
    int32_t style = 0;

    static std::shared_ptr<CountsDesc> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
