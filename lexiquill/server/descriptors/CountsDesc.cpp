/*
 * Copies six integer counts from a reply object into a new record, using keys that match the field
 * names. The field defaults are overwritten by whatever ReplyReader::integer returns, so that
 * reader decides what an absent count becomes.
 */
#include "lexiquill/server/descriptors/CountsDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<CountsDesc> CountsDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<CountsDesc>();
    d->sentences = ReplyReader::integer(obj, u"sentences");
    d->words = ReplyReader::integer(obj, u"words");
    d->characters = ReplyReader::integer(obj, u"characters");
    d->grammar = ReplyReader::integer(obj, u"grammar");
    d->spelling = ReplyReader::integer(obj, u"spelling");
    d->style = ReplyReader::integer(obj, u"style");
    return d;
}

}  // namespace lexiquill
