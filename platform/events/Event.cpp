/*
 * Builds the bracketed text of events: describe writes the common fields in a fixed order and
 * appends extra unchanged. Each field helper brings its own leading space, so pieces join without
 * separators.
 */
#include "platform/events/Event.hpp"

#include <charconv>

namespace platform {

namespace {

// Widens each char to one code unit, which is right for ASCII only, such as the digits from
// to_chars.
String ascii(std::string_view s) { return String(s.begin(), s.end()); }

}  // namespace

String Event::toString() const { return describe(u"Event"); }

String Event::describe(StringView className, StringView extra) const {
    String out = u"[";
    out += className;
    out += textField(u"type", m_type);
    out += boolField(u"bubbles", m_bubbles);
    out += boolField(u"cancelable", m_cancelable);
    out += numberField(u"eventPhase", static_cast<int>(m_phase));
    out += extra;
    out += u"]";
    return out;
}

String Event::textField(StringView name, StringView value) {
    String out = u" ";
    out += name;
    out += u"=\"";
    out += value;
    out += u"\"";
    return out;
}

// to_chars writes the shortest text that reads back as the same double, so 2 prints as 2, without
// a fraction.
String Event::numberField(StringView name, double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    String out = u" ";
    out += name;
    out += u"=";
    out += ec == std::errc() ? ascii(std::string_view(buf, end - buf)) : String(u"NaN");
    return out;
}

String Event::boolField(StringView name, bool value) {
    String out = u" ";
    out += name;
    out += value ? u"=true" : u"=false";
    return out;
}

}  // namespace platform
