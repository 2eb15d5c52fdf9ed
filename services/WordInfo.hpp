#pragma once
// The "word_info" action from WordNet: related words (noun and verb senses), adjective and
// adverb synonyms, sample sentences from the glosses, and the prepositions the verb frames
// give. Words are looked up by their base forms ("went" as "go").
#include <nlohmann/json.hpp>

#include <string>

namespace services {

class WordInfo {
public:
    WordInfo();  // throws std::runtime_error when the WordNet data cannot be opened

    // The reply's "info" object: "word", "usage" (always an object) and whichever of
    // "thesaurus", "adj", "adv" WordNet has something for.
    nlohmann::json lookup(const std::string& word) const;
};

}  // namespace services
