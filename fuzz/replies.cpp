// The text service's reply readers on arbitrary bytes: each either gives its record or throws a
// platform Error (a syntax error, or a type error naming only a key); anything else (another
// exception, a crash) is a failure. A check reply that reads gives one correction per element,
// each with its own event id that resolves to it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/requests/WordInfoRequest.hpp"
#include "lexiquill/server/responses/AllExplanationsResponse.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/server/responses/WordInfoResponse.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"

using namespace platform;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "replies fuzz: %s\n", why);
    std::abort();
}

// A failure of a reader: only our own kinds, and no reply text in the message.
void checkFailure(const Error& e) {
    if (e.name != u"SyntaxError" && e.name != u"TypeError") fail("a reader threw another kind of error");
    if (e.name == u"TypeError" && e.message.rfind(u"reply ", 0) != 0) fail("a reader's message is not its own");
}

void readCheck(const String& text) {
    std::shared_ptr<lexiquill::CheckTextResponse> record;
    try {
        record = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(lexiquill::CheckTextRequest(u"").parse(text));
    } catch (const Error& e) {
        checkFailure(e);
        return;
    }
    if (!record || !record->info || !record->info->writingReview) fail("a check reply read without its blocks");
    const Value list = parseJson(text).get(u"corrections");
    if (list.length() != record->corrections.size()) fail("a correction was lost or added");
    std::set<String> ids;
    for (const auto& c : record->corrections) {
        if (!ids.insert(c->eventID).second) fail("two corrections share an event id");
        if (lexiquill::CorrectionDesc::getByID(c->eventID) != c) fail("an event id does not resolve");
        const auto expected = c->suggestions.empty() ? std::nullopt : c->suggestions.front()->type;
        if (c->type != expected) fail("a correction's type is not its first suggestion's");
    }
    if (record->info->writingReview->scores && !record->info->writingReview->scores->total)
        fail("scores read without a total");
}

void readWordInfo(const String& text) {
    try {
        auto record = std::dynamic_pointer_cast<lexiquill::WordInfoResponse>(
            lexiquill::WordInfoRequest(String(u"w")).parse(text));
        if (!record || !record->usage || !record->thesaurus || !record->enrichment) fail("word info without records");
    } catch (const Error& e) {
        checkFailure(e);
    }
}

void readExplanations(const String& text) {
    Value v;
    try {
        v = parseJson(text);
    } catch (const Error& e) {
        checkFailure(e);
        return;
    }
    // A reply with the service's error object goes to the error popup, which needs the screens.
    if (v.isObject() && !v.get(u"error").isNullish()) return;
    auto record = lexiquill::AllExplanationsResponse::fromObj(v);
    if (!record) fail("explanations without a record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String text = fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    readCheck(text);
    readWordInfo(text);
    readExplanations(text);
    return 0;
}
