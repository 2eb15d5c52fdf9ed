// The writing review: verdicts and fills of the total bar, the four score bars fed from the
// review's score objects, the counts in their short form, and what a review without parts leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "lexiquill/gui/components/panels/enrichment/WritingReviewArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/ErrorsCountReview.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/ReviewBar.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/TotalReviewBar.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/WordsCountReview.hpp"
#include "lexiquill/server/descriptors/WritingReviewDesc.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "tests/appenrich/EnrichmentFixture.hpp"

namespace appenrichtest {
namespace {

using lexiquill::WritingReviewArea;
using lexiquill::WritingReviewItem;
using platform::String;
using platform::Value;

class WritingReviewTest : public EnrichmentFixture {
protected:
    // Each call builds a new row and keeps it in the fixture, because the area belongs to the row
    // and the total bar is reached through it.
    std::shared_ptr<WritingReviewArea> area() {
        // The row makes the type styles the counts read before its area.
        row = platform::make<WritingReviewItem>(nullptr, 600, 60, 400, u"Writing Review", nullptr, false,
                                                u"writingReviewItem");
        stage().addChild(row);
        return row->area();
    }
    // Takes the review object as it is, without the "info" wrapper that the word replies need.
    static std::shared_ptr<lexiquill::WritingReviewDesc> review(const char* json) {
        return lexiquill::WritingReviewDesc::fromObj(platform::parseJson(std::string_view(json)));
    }
    std::shared_ptr<WritingReviewItem> row;
};

// Runs each raw score through scoreFraction and then update, so the conversion and the drawing are
// checked together.
TEST_F(WritingReviewTest, TotalVerdictsAndFills) {
    struct Case {
        Value score;
        const char16_t* verdict;
        uint32_t color;
        double fill;
    };
    // Scores are out of ten and only their whole part counts: "7.9" becomes 7 and fills 0.7.
    // Results are held between 0 and 1, so "12.7" fills 1 and -3 fills 0, and a text that is no
    // number counts as 0. The verdict changes between 2 and 3 and between 6 and 7.
    const std::vector<Case> cases = {
        {2, u"Poor", 0xD20001, 0.2},      {3, u"Avarage", 0xFBE70C, 0.3},   {6, u"Avarage", 0xFBE70C, 0.6},
        {7, u"Good", 0x18BF30, 0.7},      {10, u"Good", 0x18BF30, 1},       {u"7.9", u"Good", 0x18BF30, 0.7},
        {u"12.7", u"Good", 0x18BF30, 1},  {-3, u"Poor", 0xD20001, 0},       {u"none", u"Poor", 0xD20001, 0},
    };
    // Called for the row it stores; the returned area is not needed here.
    area();
    const auto& total = row->totalBar();
    // Built by the row's title line: the default fraction and its verdict.
    ASSERT_TRUE(total->bar());
    EXPECT_EQ(total->barStatus()->text(), u"Avarage");
    EXPECT_DOUBLE_EQ(total->bar()->fraction(), 0.4);
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.score.toString()));
        total->update(WritingReviewArea::scoreFraction(c.score));
        EXPECT_EQ(total->barStatus()->text(), c.verdict);
        EXPECT_EQ(total->barStatus()->textColor(), c.color);
        EXPECT_EQ(total->bar()->barColor, c.color);
        EXPECT_DOUBLE_EQ(total->bar()->fraction(), c.fill);
        // The verdict is centred on the bar again after each update, since its width changes with
        // the word.
        EXPECT_NEAR(total->barStatus()->x(), (total->bar()->width() - total->barStatus()->width()) / 2, 1e-9);
        const double inset = pimora::ScalingFactors::getScaleNum(6);
        // The fill loses the inset at both ends and is cut to a whole number. With an inset of 6,
        // a bar 500 wide at 0.2 would get 88, while at 0 the result is -12, and then no fill bar
        // may exist at all.
        const double w = std::trunc(total->bar()->wdt * c.fill - 2 * inset);
        if (w > 0) {
            ASSERT_TRUE(total->bar()->dynamicBar());
            // The fill must end within the background, also when the score is at its maximum.
            EXPECT_LE(total->bar()->dynamicBar()->x() + total->bar()->dynamicBar()->width(),
                      total->bar()->bg()->width());
        } else {
            EXPECT_FALSE(total->bar()->dynamicBar());
        }
    }
    // A new width rebuilds the bar at the default fraction; the same width keeps it.
    total->update(0.9);
    total->resize(*total->totalWdt);
    // The 0.9 set just before serves as a marker: "Good" still standing means that the bar was not
    // rebuilt.
    EXPECT_EQ(total->barStatus()->text(), u"Good");
    total->resize(*total->totalWdt + 10);
    // Back to the verdict of the default 0.4, so whoever changes the width has to call update
    // again to get the score back.
    EXPECT_EQ(total->barStatus()->text(), u"Avarage");
}

TEST_F(WritingReviewTest, ScoreBarsAndCountsFollowTheReview) {
    auto a = area();
    // Reads the bars afresh on each call, in the order length, structure, voice, redundancy. The
    // voice bar is the one fed by the "passive" score.
    auto fractions = [&] {
        return std::vector<double>{a->sentenceLength()->bar()->fraction(), a->sentenceStructure()->bar()->fraction(),
                                   a->voice()->bar()->fraction(), a->redundancy()->bar()->fraction()};
    };
    // These are the values the area is built with, before any review has reached it.
    EXPECT_EQ(fractions(), (std::vector<double>{0.5, 0.8, 1, 0.2}));
    EXPECT_EQ(a->wordsCount()->line(0)->text(), u"Sentence Count : 300");
    EXPECT_EQ(a->errorsCount()->value(1)->text(), u"Errors - 20");
    EXPECT_EQ(a->errorsCount()->name(0)->textColor(), 0xAF2900u);
    EXPECT_EQ(a->errorsCount()->name(1)->textColor(), 0x07AF00u);
    EXPECT_EQ(a->errorsCount()->name(2)->textColor(), 0x0052AFu);
    // Kept to show that the value column stays in place when the numbers beside the names get
    // longer or shorter.
    const double valueX = a->errorsCount()->value(0)->x();

    a->updateData(review(R"({"scores":{"total":{"score":5},"length":{"score":3},"structure":{"score":"9.5"},
        "passive":{"score":12.7},"redundancy":{"score":-1}},
        "counts":{"sentences":9999,"words":12345,"characters":1500000,"spelling":999000000,"grammar":7,"style":0}})"));
    // Worked from the scores above: 3 gives 0.3, "9.5" is cut to 9 and gives 0.9, 12.7 is held at
    // 1 and -1 at 0.
    EXPECT_EQ(fractions(), (std::vector<double>{0.3, 0.9, 1, 0}));
    EXPECT_EQ(a->wordsCount()->line(0)->text(), u"Sentence Count : 9999");
    // 9999 is still written in full, while 12345 becomes 12.3K. Millions lose their fraction, so
    // 1500000 reads 1M, and 999000000 is already past the last exact form and reads >999M.
    EXPECT_EQ(a->wordsCount()->line(1)->text(), u"Word Count : 12.3K");
    EXPECT_EQ(a->wordsCount()->line(2)->text(), u"Characters : 1M");
    EXPECT_EQ(a->errorsCount()->value(0)->text(), u"Errors - >999M");
    EXPECT_EQ(a->errorsCount()->value(1)->text(), u"Errors - 7");
    EXPECT_EQ(a->errorsCount()->value(2)->text(), u"Tips - 0");
    EXPECT_DOUBLE_EQ(a->errorsCount()->value(0)->x(), valueX);

    // Parts the review leaves out stay as they were.
    a->updateData(review(R"({"scores":{"total":{"score":5},"length":{"score":8}}})"));
    // Only the length score came with this review, so only the first bar moves, from 0.3 to 0.8.
    EXPECT_EQ(fractions(), (std::vector<double>{0.8, 0.9, 1, 0}));
    EXPECT_EQ(a->wordsCount()->line(1)->text(), u"Word Count : 12.3K");
    // A review without any scores object must leave all four bars alone and still update the one
    // count it brings.
    a->updateData(review(R"({"counts":{"words":4}})"));
    EXPECT_EQ(fractions(), (std::vector<double>{0.8, 0.9, 1, 0}));
    EXPECT_EQ(a->wordsCount()->line(1)->text(), u"Word Count : 4");
}

// Derives the expected positions from the area's own size, so the test holds at whatever scale the
// stage runs.
TEST_F(WritingReviewTest, TheGridSitsAtTheBottomWithTheCountsAboveIt) {
    auto a = area();
    const double s30 = pimora::ScalingFactors::getScaleNum(30);
    // Two columns of bars share the width that is left after one gap between them.
    const double barW = (a->width() - s30) * 0.5;
    EXPECT_DOUBLE_EQ(a->sentenceLength()->bar()->wdt, barW);
    // The grid takes half of the area's height and a bar takes 0.7 of a quarter of that: a height
    // of 400 gives 200, then 50, then 35.
    EXPECT_DOUBLE_EQ(a->sentenceLength()->bar()->hgt, std::trunc(a->height() * 0.5 * 0.25 * 0.7));
    EXPECT_EQ(a->voice()->bar()->id(), u"voice_bar");
    EXPECT_DOUBLE_EQ(a->sentenceStructure()->y(), a->sentenceLength()->height());
    EXPECT_DOUBLE_EQ(a->voice()->x(), a->sentenceLength()->width() + s30);
    EXPECT_DOUBLE_EQ(a->redundancy()->x(), a->voice()->x());
    EXPECT_DOUBLE_EQ(a->errorsCount()->x(), a->voice()->x());
    const double holderH = a->holder()->height();
    EXPECT_DOUBLE_EQ(a->holder()->y(),
                     std::trunc(a->height() - holderH - pimora::ScalingFactors::getScaleNum(20)));
    // The word counts are centred in the space left above the grid, measured without the grid's
    // bottom margin; the next check makes sure that they still end before the grid begins.
    EXPECT_DOUBLE_EQ(a->wordsCount()->y(), (a->height() - holderH - a->wordsCount()->height()) / 2);
    EXPECT_LE(a->wordsCount()->y() + a->wordsCount()->height(), a->holder()->y());
}

}  // namespace
}  // namespace appenrichtest
