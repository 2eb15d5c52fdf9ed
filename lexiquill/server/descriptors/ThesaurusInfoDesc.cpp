/*
 * Reads a word and its related words from one object, leaving the list elements unchecked.
 */
#include "lexiquill/server/descriptors/ThesaurusInfoDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<ThesaurusInfoDesc> ThesaurusInfoDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<ThesaurusInfoDesc>();
    d->word = ReplyReader::text(obj, u"word");
    // Null when not sent; any other non-list throws.
    d->thesaurus = ReplyReader::array(obj, u"thesaurus");
    return d;
}

}  // namespace lexiquill
