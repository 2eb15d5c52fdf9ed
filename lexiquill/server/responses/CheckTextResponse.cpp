/*
 * Builds the record of a text check; a required key that is absent or null throws, so no
 * half-filled record is returned.
 */
#include "lexiquill/server/responses/CheckTextResponse.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<CheckTextResponse> CheckTextResponse::fromObj(const platform::Value& obj) {
    auto r = std::make_shared<CheckTextResponse>();
    r->setCorrections(ReplyReader::required(obj, u"corrections"));
    r->info = InfoDesc::fromObj(ReplyReader::required(obj, u"info"));
    r->debug = ReplyReader::raw(obj, u"debug");
    return r;
}

void CheckTextResponse::setCorrections(const platform::Value& list) {
    // Collected apart and moved in at the end: if an entry throws, the corrections held before
    // stay as they were.
    std::vector<std::shared_ptr<CorrectionDesc>> read;
    for (const platform::Value& item : ReplyReader::records(list, u"corrections"))
        read.push_back(CorrectionDesc::fromObj(item));
    corrections = std::move(read);
}

}  // namespace lexiquill
