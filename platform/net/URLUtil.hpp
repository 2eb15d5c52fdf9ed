#pragma once
// Small URL helpers shared by the loaders and transports. URLs are handled as UTF-8 here
// because they go to the wire and to the file system that way.
#include <string>
#include <string_view>

#include "platform/core/String.hpp"

namespace platform {

// The URL as it may appear in a log line or an error text: no query, no fragment and no
// user-info ("user:password@"), since any of them can carry a secret.
String urlWithoutQuery(StringView url);
std::string urlWithoutQuery(std::string_view url);

// The scheme in lower case ("http", "file", ...), or "" when the text has none (a relative path).
std::string urlScheme(std::string_view url);

// Percent-decoding that never fails: a "%" not followed by two hex digits stays as it is.
// With plusAsSpace, "+" becomes a space (form encoding). Returns the decoded bytes.
std::string percentDecode(std::string_view text, bool plusAsSpace);

// The URL with the query text appended ("?" or "&" as needed), placed before any fragment.
std::string appendQuery(std::string_view url, std::string_view query);

}  // namespace platform
