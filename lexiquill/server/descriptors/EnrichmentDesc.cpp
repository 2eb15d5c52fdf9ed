/*
 * Reads the two synonym lists into a new record; a null from the reader is stored as it is, so
 * users must check for it.
 */
#include "lexiquill/server/descriptors/EnrichmentDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<EnrichmentDesc> EnrichmentDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<EnrichmentDesc>();
    d->adj = ReplyReader::array(obj, u"adj");
    d->adv = ReplyReader::array(obj, u"adv");
    return d;
}

}  // namespace lexiquill
