/*
 * Makes an identifier by hashing one text and cutting the hex digest into dashed groups. create()
 * draws the random number, has sourceText() join it with the clock, the capabilities and the
 * shared counter, and only then moves the counter on.
 */
#include "pimora/utils/UUID/GUID.hpp"

#include <cmath>

#include "platform/core/Number.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Capabilities.hpp"
#include "platform/system/Sha1.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GUID, u"utils.UUID::GUID", nullptr)

using platform::Number;
using platform::String;

String GUID::sourceText(double randomNumber) {
    auto& rt = platform::Runtime::instance();
    String source = Number::toString(std::floor(rt.wallClockMs()));
    source += platform::Capabilities::serverString();
    source += Number::toString(randomNumber * 1.7976931348623157e+308);
    source += Number::toString(statics().s_counter);
    return source;
}

String GUID::create() {
    String source = sourceText(platform::Runtime::instance().random());
    // Counted up after the text is built, so the first identifier hashes counter 0 and the second
    // 1.
    statics().s_counter += 1;
    String hex = platform::toUpperCase(platform::Sha1::hexOfCodeUnits(source));
    String id = hex.substr(0, 8);
    id += u'-';
    id += hex.substr(8, 4);
    id += u'-';
    id += hex.substr(12, 4);
    id += u'-';
    id += hex.substr(16, 4);
    id += u'-';
    // Ends at digit 32 of the 40 in a SHA-1; the last 8 are dropped.
    id += hex.substr(20, 12);
    return id;
}

}  // namespace pimora
