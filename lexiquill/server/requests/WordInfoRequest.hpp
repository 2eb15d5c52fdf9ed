#pragma once
// "word_info": usage and thesaurus of a word, for the Enrichment accordion.
#include <optional>

#include "lexiquill/server/requests/GeneralRequest.hpp"

namespace lexiquill {

class WordInfoRequest : public GeneralRequest {
public:
    // params: word (null when the correction has none).
    explicit WordInfoRequest(const std::optional<platform::String>& word);

    // A WordInfoResponse.
    GeneralResponsePtr parse(const platform::String& reply) override;
};

}  // namespace lexiquill
