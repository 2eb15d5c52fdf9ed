/*
 * Builds the thesaurus record by handing the same object on to ThesaurusInfoDesc, with no nested
 * key in between.
 */
#include "lexiquill/server/descriptors/ThesaurusDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<ThesaurusDesc> ThesaurusDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<ThesaurusDesc>();
    d->info = ThesaurusInfoDesc::fromObj(obj);
    return d;
}

}  // namespace lexiquill
