/*
 * Reads a review's scores, parsing only the total into a typed record. The other six are kept as
 * raw values, so whoever uses them must check their shape.
 */
#include "lexiquill/server/descriptors/ScoresDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<ScoresDesc> ScoresDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<ScoresDesc>();
    d->total = TotalDesc::fromObj(ReplyReader::required(obj, u"total"));
    d->length = ReplyReader::raw(obj, u"length");
    d->structure = ReplyReader::raw(obj, u"structure");
    d->redundancy = ReplyReader::raw(obj, u"redundancy");
    d->passive = ReplyReader::raw(obj, u"passive");
    d->informal = ReplyReader::raw(obj, u"informal");
    d->wordChoice = ReplyReader::raw(obj, u"wordChoice");
    return d;
}

}  // namespace lexiquill
