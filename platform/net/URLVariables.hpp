#pragma once
// Name/value pairs of a query string or a form body, in insertion order. A name appears once:
// setting or decoding a name again replaces its value in place (the last one wins): nothing here
// sends repeated names, so no name needs a list of values.
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/String.hpp"

namespace platform {

class URLVariables {
public:
    URLVariables() = default;
    // Decodes source (see decode).
    explicit URLVariables(StringView source);

    // Adds the pairs of "a=1&b=x%20y". "+" reads as a space; an escape that is not "%" and two
    // hex digits stays as it is; empty segments are skipped. A segment without "=" throws Error.
    void decode(StringView source);
    // "a=1&b=x%20y": names and values percent-encoded as UTF-8 (encodeURIComponent), joined by "&".
    String toString() const;

    void set(StringView name, StringView value);
    std::optional<String> get(StringView name) const;
    String valueOf(StringView name) const { return get(name).value_or(String()); }
    bool has(StringView name) const { return get(name).has_value(); }
    bool remove(StringView name);
    size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }
    const std::vector<std::pair<String, String>>& pairs() const { return m_pairs; }

    bool operator==(const URLVariables& other) const { return m_pairs == other.m_pairs; }

private:
    std::vector<std::pair<String, String>> m_pairs;
};

}  // namespace platform
