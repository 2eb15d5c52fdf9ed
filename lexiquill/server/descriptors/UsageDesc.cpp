/*
 * Reads a word's usage, where both parts may be missing.
 */
#include "lexiquill/server/descriptors/UsageDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<UsageDesc> UsageDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<UsageDesc>();
    platform::Value prep = ReplyReader::optionalObject(obj, u"prep");
    // Without the object the pointer stays null, so users of prep must test it.
    if (!prep.isNull()) d->prep = PrepositionsDesc::fromObj(prep);
    d->samples = ReplyReader::array(obj, u"samples");
    return d;
}

}  // namespace lexiquill
