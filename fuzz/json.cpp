// parseJson on arbitrary bytes: it either gives a Value or throws SyntaxError; anything
// else (another exception, a crash) is a failure. What it gives must survive stringify and
// parse unchanged, compact and indented, and the UTF-16 entry point must agree.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"

using namespace platform;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "json fuzz: %s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Value v;
    try {
        v = parseJson(text);
    } catch (const Error& e) {
        if (e.name != u"SyntaxError") fail("parse threw an error that is not a SyntaxError");
        if (e.message.find(u"position ") == String::npos) fail("a parse error without a position");
        return 0;
    }
    // Valid UTF-8 reads the same through the UTF-16 entry point.
    String wide = fromUtf8(text);
    if (toUtf8(wide) == text && !parseJson(wide).sameData(v)) fail("UTF-16 parse differs");
    for (StringView gap : {StringView(u""), StringView(u"\t")}) {
        String once = stringifyJson(v, gap);
        Value back = parseJson(once);
        if (!v.sameData(back)) fail("stringify and parse changed the data");
        if (stringifyJson(back, gap) != once) fail("stringify is not stable");
    }
    return 0;
}
