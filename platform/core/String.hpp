#pragma once
// Text as the script runtime saw it: UTF-16 code units. UTF-8 exists only at the edges
// (files, the wire, Pango, JSON/XML library internals, stdout).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using String = std::u16string;
using StringView = std::u16string_view;

// UTF-8 <-> UTF-16. Invalid UTF-8 and lone surrogates become U+FFFD.
String fromUtf8(std::string_view utf8);
std::string toUtf8(StringView text);

// Shorthand for building texts from ASCII/UTF-8 literals.
inline String S(std::string_view utf8) { return fromUtf8(utf8); }

// Script-runtime string operations. Positions and lengths are code units; -1 = not found.
long indexOf(StringView s, StringView what, long from = 0);
long lastIndexOf(StringView s, StringView what, long from = 0x7fffffff);
bool contains(StringView s, StringView what);
bool startsWith(StringView s, StringView prefix);
bool endsWith(StringView s, StringView suffix);
// substr(start, length): negative start counts from the end; length clamps.
String substr(StringView s, long start, long length = 0x7fffffff);
// substring(a, b): clamps both to [0, size], swaps if a > b.
String substring(StringView s, long start, long end = 0x7fffffff);
// slice(a, b): negative indices count from the end.
String slice(StringView s, long start, long end = 0x7fffffff);
std::vector<String> split(StringView s, StringView separator);  // "" splits into code units
String join(const std::vector<String>& parts, StringView separator);
String replaceFirst(StringView s, StringView what, StringView with);
String replaceAll(StringView s, StringView what, StringView with);
long countOccurrences(StringView s, StringView what);  // non-overlapping
// The runtime's white space (JS \s: ASCII white space, NBSP, BOM, Unicode Zs, LS, PS).
bool isWhiteSpace(char16_t c);
String trim(StringView s);
String trimStart(StringView s);
String trimEnd(StringView s);
String toLowerCase(StringView s);
String toUpperCase(StringView s);
String charAt(StringView s, long i);  // "" out of range
double charCodeAt(StringView s, long i);  // NaN out of range
String fromCharCode(char32_t codePoint);  // a surrogate pair above U+FFFF
String repeat(StringView s, long times);
// Every line break (CRLF, a lone CR, a lone LF) as the one unit `into`.
String unifyLineBreaks(StringView s, char16_t into);
// Each lone surrogate becomes U+FFFD, one unit for one, so positions stay (toWellFormed).
String toWellFormed(StringView s);

}  // namespace platform
