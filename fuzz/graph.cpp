// The Graph API client's readers on arbitrary bytes: a Graph reply (the first byte picks the
// HTTP status) always gives exactly one of a result or a failure, and a failure carries a text
// message; the variables of a returned address (a dialog's or a login's) are always an object of
// texts. Neither may throw.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pimora/facebookAPI/windows/DialogWindow.hpp"
#include "platform/extensions/GraphClient.hpp"

using namespace platform;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "graph fuzz: %s\n", why);
    std::abort();
}

void checkVariables(const Value& vars) {
    if (!vars.isObject()) fail("the variables are not an object");
    for (const auto& [key, value] : vars.asObject().members())
        if (!value.isString()) fail("a variable is not a text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int statuses[] = {200, 201, 204, 302, 400, 401, 404, 500};
    const int status = statuses[data[0] % 8];
    std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        auto [success, failure] = GraphClient::readReply(status, body);
        if (success.isUndefined() == failure.isUndefined()) fail("not exactly one of result and failure");
        if (!failure.isUndefined() && !failure.get(u"message").isString()) fail("a failure without a message");
        if (!success.isUndefined() && (status < 200 || status >= 300)) fail("an error status succeeded");
        const String address = fromUtf8(body);
        checkVariables(pimora::DialogWindow::getURLVariables(address));
        checkVariables(GraphClient::addressVariables(address));
    } catch (...) {
        fail("a reader threw");
    }
    return 0;
}
