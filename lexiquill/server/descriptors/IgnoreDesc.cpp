/*
 * Converts an ignored stretch from and to a value object under the same three keys. A record with
 * from 4, to 9 and code 12 is written with just those numbers, without checking their order.
 */
#include "lexiquill/server/descriptors/IgnoreDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<IgnoreDesc> IgnoreDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<IgnoreDesc>();
    d->from = ReplyReader::integer(obj, u"from");
    d->to = ReplyReader::integer(obj, u"to");
    d->explanationCode = ReplyReader::integer(obj, u"explanationCode");
    return d;
}

}  // namespace lexiquill

namespace lexiquill {

platform::Value IgnoreDesc::toValue() const {
    return platform::Value::object({{u"from", from}, {u"to", to}, {u"explanationCode", explanationCode}});
}

}  // namespace lexiquill
