/*
 * Reads and writes form-encoded pairs held in a vector, which keeps their order at the cost of a
 * linear search per name. decode passes each pair to set, so it merges into the pairs already held
 * instead of clearing them.
 */
#include "platform/net/URLVariables.hpp"

#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/net/URLUtil.hpp"

namespace platform {

namespace {

String decodePart(StringView part) { return fromUtf8(percentDecode(toUtf8(part), true)); }

// Lone surrogates become U+FFFD first, so encoding a user's broken text never throws.
String encodePart(StringView part) { return Number::encodeURIComponent(fromUtf8(toUtf8(part))); }

}  // namespace

URLVariables::URLVariables(StringView source) { decode(source); }

void URLVariables::decode(StringView source) {
    for (const String& segment : split(source, u"&")) {
        if (segment.empty()) continue;
        // Only the first "=" splits, so "a=b=c" gives "a" the value "b=c".
        long eq = indexOf(segment, u"=");
        if (eq < 0) {
            // Pairs before the refused segment stay set: "a=1&b" throws with "a" already stored.
            throw Error(u"URL variables are name=value pairs joined by '&'; \"" + segment + u"\" has no '='.");
        }
        set(decodePart(substr(segment, 0, eq)), decodePart(substr(segment, eq + 1)));
    }
}

String URLVariables::toString() const {
    String out;
    for (const auto& [name, value] : m_pairs) {
        // Each pair writes at least "=", so out is empty only before the first one.
        if (!out.empty()) out += u'&';
        out += encodePart(name);
        out += u'=';
        out += encodePart(value);
    }
    return out;
}

void URLVariables::set(StringView name, StringView value) {
    for (auto& pair : m_pairs) {
        if (pair.first == name) {
            pair.second = String(value);
            return;
        }
    }
    m_pairs.emplace_back(String(name), String(value));
}

std::optional<String> URLVariables::get(StringView name) const {
    for (const auto& pair : m_pairs) {
        if (pair.first == name) return pair.second;
    }
    // Keeps an absent name apart from one whose value is empty.
    return std::nullopt;
}

bool URLVariables::remove(StringView name) {
    for (auto it = m_pairs.begin(); it != m_pairs.end(); ++it) {
        if (it->first == name) {
            m_pairs.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace platform
