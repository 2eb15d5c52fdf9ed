/*
 * Reads the total score and its tip as optional texts, so a missing key leaves that field empty
 * instead of failing.
 */
#include "lexiquill/server/descriptors/TotalDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<TotalDesc> TotalDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<TotalDesc>();
    d->score = ReplyReader::text(obj, u"score");
    d->tip = ReplyReader::text(obj, u"tip");
    return d;
}

}  // namespace lexiquill
