// The panels' readers on arbitrary bytes: the translation endpoint's reply (the translation is
// exactly what follows the first "translation", or there is none) and the tutorial texts (a
// JSON error or the subjects and topics in code-unit order, whatever the shapes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "lexiquill/gui/components/ToTranslator.hpp"
#include "lexiquill/gui/components/panels/tutorials/TutorialComponent.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"

using namespace platform;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "panels fuzz: %s\n", why);
    std::abort();
}

void readTranslation(const String& reply) {
    const auto translation = lexiquill::ToTranslator::translationOf(reply);
    const auto at = reply.find(u"translation");
    if (translation.has_value() != (at != String::npos)) fail("a translation found where none is, or lost");
    if (translation && reply.substr(0, at) + u"translation" + *translation != reply)
        fail("the translation is not the rest of the reply");
}

void checkSorted(const std::vector<std::pair<String, Value>>& entries, const Value& from) {
    if (from.isObject() ? entries.size() != from.keys().size() : !entries.empty()) fail("entries lost or added");
    for (size_t i = 1; i < entries.size(); ++i)
        if (!(entries[i - 1].first < entries[i].first)) fail("entries out of code-unit order");
}

void readTutorials(const String& text) {
    Value tutorial;
    try {
        tutorial = parseJson(text);
    } catch (const Error&) {
        return;
    }
    const auto subjects = lexiquill::TutorialComponent::sortedEntries(tutorial, u"tutorials");
    checkSorted(subjects, tutorial);
    for (const auto& [key, topics] : subjects) {
        const auto entries = lexiquill::TutorialComponent::sortedEntries(topics, key);
        checkSorted(entries, topics);
        for (const auto& entry : entries) (void)entry.second.toString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String text = fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    readTranslation(text);
    readTutorials(text);
    return 0;
}
