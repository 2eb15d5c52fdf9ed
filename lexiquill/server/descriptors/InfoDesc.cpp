/*
 * Reads the info block by handing its required writingReview value to WritingReviewDesc::fromObj
 * and keeping the result.
 */
#include "lexiquill/server/descriptors/InfoDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<InfoDesc> InfoDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<InfoDesc>();
    d->writingReview = WritingReviewDesc::fromObj(ReplyReader::required(obj, u"writingReview"));
    return d;
}

}  // namespace lexiquill
