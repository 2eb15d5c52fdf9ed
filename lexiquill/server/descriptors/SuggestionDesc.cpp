/*
 * Turns one suggestion object of a reply into a record of optional texts, so a key that is absent
 * or null leaves its field empty.
 */
#include "lexiquill/server/descriptors/SuggestionDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<SuggestionDesc> SuggestionDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<SuggestionDesc>();
    d->replace = ReplyReader::text(obj, u"replace");
    d->alert = ReplyReader::text(obj, u"alert");
    d->type = ReplyReader::text(obj, u"type");
    d->explanationCode = ReplyReader::text(obj, u"explanationCode");
    // A score sent as a number is kept in its text form.
    d->score = ReplyReader::text(obj, u"score");
    return d;
}

}  // namespace lexiquill
