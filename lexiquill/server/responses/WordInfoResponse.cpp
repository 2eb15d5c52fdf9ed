#include "lexiquill/server/responses/WordInfoResponse.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<WordInfoResponse> WordInfoResponse::fromObj(const platform::Value& obj) {
    auto r = std::make_shared<WordInfoResponse>();
    platform::Value info = ReplyReader::required(obj, u"info");
    r->usage = UsageDesc::fromObj(ReplyReader::required(info, u"usage"));
    r->thesaurus = ThesaurusDesc::fromObj(info);
    // The synonym lists come from the reply's info (adj and adv), none when not sent.
    r->enrichment = EnrichmentDesc::fromObj(info);
    r->definition = DefinitionDesc::fromObj(ReplyReader::raw(info, u"definition"));
    return r;
}

}  // namespace lexiquill
