/*
 * Converts a user dictionary from and to a value object, using the same two keys in both
 * directions.
 */
#include "lexiquill/server/descriptors/DictionaryDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<DictionaryDesc> DictionaryDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<DictionaryDesc>();
    d->dictionaryID = ReplyReader::integer(obj, u"dictionaryID");
    platform::Value words = ReplyReader::array(obj, u"words");
    // A null result keeps the default empty array, so a dictionary 3 without words is written back
    // as 3 with an empty list.
    if (!words.isNull()) d->words = words;
    return d;
}

}  // namespace lexiquill

namespace lexiquill {

platform::Value DictionaryDesc::toValue() const {
    return platform::Value::object({{u"dictionaryID", dictionaryID}, {u"words", words}});
}

}  // namespace lexiquill
