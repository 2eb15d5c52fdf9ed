#pragma once
// The writing review of a checked text: scores from 0 to 10 and the counts the app shows.
#include "services/TextScan.hpp"

#include <nlohmann/json.hpp>

namespace services {

class WritingReview {
public:
    struct Tally {
        size_t grammar = 0, spelling = 0, style = 0;
        size_t passive = 0, wordy = 0, repeated = 0;
    };

    // {"counts": {...}} always; "scores" (with "total") only when the text has words.
    static nlohmann::json of(const TextScan& scan, const Tally& tally);
};

}  // namespace services
