/*
 * Reads one explanation entry into optional texts, or gives null for no entry.
 */
#include "lexiquill/server/descriptors/ExplanationDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<ExplanationDesc> ExplanationDesc::fromObj(const platform::Value& obj) {
    if (obj.isNullish()) return nullptr;
    auto d = std::make_shared<ExplanationDesc>();
    // This key contains a space, unlike the field name. code is not read here and stays empty
    // until the caller sets it.
    d->RuleName = ReplyReader::text(obj, u"Rule Name");
    d->Explanation = ReplyReader::text(obj, u"Explanation");
    d->Definition = ReplyReader::text(obj, u"Definition");
    d->Example = ReplyReader::text(obj, u"Example");
    return d;
}

}  // namespace lexiquill
