#pragma once
// JSON with the runtime's rules (JSON.parse / JSON.stringify) over Value.
//
// parseJson: RFC 8259 text (a leading UTF-8 byte-order mark is accepted). Bad input throws
// SyntaxError whose message holds the position in UTF-16 code units, counted in the text as
// given. Objects keep their keys in text order; a repeated key takes the last value and keeps
// the first position. Nesting deeper than kMaxJsonDepth is refused with SyntaxError, so no
// input can exhaust the stack. Differences from the runtime that the underlying parser
// imposes: numbers that overflow a double ("1e400") and lone surrogate escapes ("\ud800")
// are refused with SyntaxError, "-0" reads as 0, and a raw lone surrogate in a String text
// reads as U+FFFD.
//
// stringifyJson: number text as Number::toString, NaN and the infinities as null; undefined
// and functions are skipped in objects and written as null in arrays; a top-level undefined
// or function gives an empty text. Strings are escaped as JSON.stringify does (\" \\ \b \f
// \n \r \t, other controls and lone surrogates as \u00xx / \udxxx). `indent` is the gap of
// JSON.stringify(v, null, gap): at most its first 10 code units are used. A cyclic structure
// throws TypeError; nesting deeper than kMaxJsonDepth throws RangeError. LoneSurrogates::replace
// writes each lone surrogate as U+FFFD instead, for peers whose readers refuse the escape; the
// text keeps its length in code units.
#include <string_view>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace platform {

inline constexpr int kMaxJsonDepth = 512;

Value parseJson(StringView text);
Value parseJson(std::string_view utf8);
enum class LoneSurrogates { escape, replace };
String stringifyJson(const Value& value, StringView indent = u"", LoneSurrogates lone = LoneSurrogates::escape);

}  // namespace platform
