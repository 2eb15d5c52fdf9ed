/*
 * Returns a new, empty record for whatever value it is given, so callers get a non-null pointer.
 */
#include "lexiquill/server/descriptors/DefinitionDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<DefinitionDesc> DefinitionDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<DefinitionDesc>();
    (void)obj;
    return d;
}

}  // namespace lexiquill
