// The local text service's scanner, rule table and review on arbitrary bytes: no crash, every
// word and finding inside the text, UTF-16 offsets growing with the bytes, and the review's
// scores between 0 and 10 with counts that match the scan.
#include "services/RuleTable.hpp"
#include "services/TextScan.hpp"
#include "services/WritingReview.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "textrules fuzz: %s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const services::TextScan scan(text);
    for (size_t b = 1; b <= size; ++b)
        if (scan.utf16(b) < scan.utf16(b - 1) || scan.utf16(b) > scan.utf16(b - 1) + 2) fail("UTF-16 offsets jump");
    size_t lastEnd = 0;
    for (const auto& w : scan.words()) {
        if (w.from < lastEnd || w.from >= w.to || w.to > size) fail("a word outside the text or out of order");
        if (w.sentence >= scan.sentences().size()) fail("a word in no sentence");
        lastEnd = w.to;
    }
    services::RuleTable().find(scan, [&](services::RuleTable::Finding&& f) {
        if (f.from >= f.to || f.to > size || f.lastWord >= scan.words().size() || f.firstWord > f.lastWord)
            fail("a finding outside the text");
        if (f.replacements.empty() && f.alert.empty()) fail("a finding with neither replacement nor alert");
        return true;
    });
    const auto review = services::WritingReview::of(scan, {});
    if (review["counts"]["words"] != scan.words().size()) fail("word count differs from the scan");
    if (review.contains("scores"))
        for (const auto& [key, s] : review["scores"].items())
            if (s["score"].get<double>() < 0 || s["score"].get<double>() > 10) fail("a score outside 0 to 10");
    return 0;
}
