/*
 * Reads the review's two optional blocks, each parsed only when sent.
 */
#include "lexiquill/server/descriptors/WritingReviewDesc.hpp"

#include "lexiquill/server/responses/ReplyReader.hpp"

namespace lexiquill {

std::shared_ptr<WritingReviewDesc> WritingReviewDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<WritingReviewDesc>();
    platform::Value scores = ReplyReader::optionalObject(obj, u"scores");
    // The reader turns an absent key into null, so this one test covers both absent and null; the
    // pointer then stays null.
    if (!scores.isNull()) d->scores = ScoresDesc::fromObj(scores);
    platform::Value counts = ReplyReader::optionalObject(obj, u"counts");
    if (!counts.isNull()) d->counts = CountsDesc::fromObj(counts);
    return d;
}

}  // namespace lexiquill
