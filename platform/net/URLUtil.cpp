/*
 * Cuts, decodes and extends URLs as plain text, without checking that they are valid. The
 * functions keep no state and return new strings, so the views passed in need to last only for the
 * call. urlWithoutQuery relies on urlScheme to tell a real authority from a relative path that
 * merely holds "//".
 */
#include "platform/net/URLUtil.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string urlWithoutQuery(std::string_view url) {
    // find gives npos, the largest size_t, when a mark is absent, so min picks whichever of "?"
    // and "#" comes first, or the whole text when there is neither.
    std::string_view cut = url.substr(0, std::min(url.find('?'), url.find('#')));
    // Drop user-info: it sits between "//" and the first "@" of the authority.
    size_t slashes = cut.find("//");
    if (slashes != std::string_view::npos && !urlScheme(cut).empty()) {
        size_t authorityStart = slashes + 2;
        size_t authorityEnd = cut.find('/', authorityStart);
        std::string_view authority = cut.substr(authorityStart, authorityEnd == std::string_view::npos
                                                                    ? std::string_view::npos
                                                                    : authorityEnd - authorityStart);
        size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            std::string out(cut.substr(0, authorityStart));
            out += cut.substr(authorityStart + at + 1);
            return out;
        }
    }
    return std::string(cut);
}

String urlWithoutQuery(StringView url) { return fromUtf8(urlWithoutQuery(std::string_view(toUtf8(url)))); }

std::string urlScheme(std::string_view url) {
    // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (size_t i = 1; i < url.size(); ++i) {
        char c = url[i];
        if (c == ':') {
            std::string scheme(url.substr(0, i));
            for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return scheme;
        }
        // A character no scheme may hold ends the search, so the later colon in "dir/a:b" does not
        // count.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

std::string percentDecode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // Decoded bytes are not looked at again: "%2541" gives "%41", and "%2B" stays "+"
                // even with plusAsSpace.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusAsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string appendQuery(std::string_view url, std::string_view query) {
    if (query.empty()) return std::string(url);
    size_t hash = url.find('#');
    // With "a?x=1#f" and "y=2", base is "a?x=1" and the result "a?x=1&y=2#f".
    std::string_view base = url.substr(0, hash);
    std::string out(base);
    if (base.find('?') == std::string_view::npos) {
        out += '?';
    } else if (!base.empty() && base.back() != '?' && base.back() != '&') {
        out += '&';
    }
    out += query;
    if (hash != std::string_view::npos) out += url.substr(hash);
    return out;
}

}  // namespace platform
