#pragma once
// The reply of "word_info": usage, thesaurus, synonyms and definition of a word, all read from
// the reply's `info`.
#include <memory>

#include "lexiquill/server/descriptors/DefinitionDesc.hpp"
#include "lexiquill/server/descriptors/EnrichmentDesc.hpp"
#include "lexiquill/server/descriptors/ThesaurusDesc.hpp"
#include "lexiquill/server/descriptors/UsageDesc.hpp"
#include "lexiquill/server/responses/GeneralResponse.hpp"

namespace lexiquill {

class WordInfoResponse : public GeneralResponse {
public:
    std::shared_ptr<UsageDesc> usage;
    std::shared_ptr<ThesaurusDesc> thesaurus;
    std::shared_ptr<EnrichmentDesc> enrichment;
    std::shared_ptr<DefinitionDesc> definition;

    // Fails on a missing `info` or `info.usage`.
    static std::shared_ptr<WordInfoResponse> fromObj(const platform::Value& obj);
};

}  // namespace lexiquill
