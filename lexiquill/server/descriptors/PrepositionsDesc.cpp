/*
 * Reads the noun and verb lists into a new record, storing the reader's result unchanged, null
 * included.
 */
#include "lexiquill/server/descriptors/PrepositionsDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<PrepositionsDesc> PrepositionsDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<PrepositionsDesc>();
    d->noun = ReplyReader::array(obj, u"noun");
    d->verb = ReplyReader::array(obj, u"verb");
    return d;
}

}  // namespace lexiquill
