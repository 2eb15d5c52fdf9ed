/*
 * Reads a report's info leniently, so listeners can ask for code and level without checking its
 * shape first.
 */
#include "platform/media/NetStatusEvent.hpp"

namespace platform {

namespace {

// Info that is no object, or lacks the key, gives an empty text; other values go through toString.
String member(const Value& info, StringView key) {
    if (!info.isObject()) return {};
    Value v = info.get(key);
    return v.isUndefined() ? String() : v.toString();
}

}  // namespace

String NetStatusEvent::code() const { return member(info, u"code"); }

String NetStatusEvent::level() const { return member(info, u"level"); }

EventPtr NetStatusEvent::clone() const { return std::make_shared<NetStatusEvent>(type(), bubbles(), cancelable(), info); }

String NetStatusEvent::toString() const {
    return describe(u"NetStatusEvent", textField(u"info", info.isUndefined() ? String(u"null") : info.toString()));
}

}  // namespace platform
