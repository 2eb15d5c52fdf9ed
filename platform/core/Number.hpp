#pragma once
// The script runtime's number rules: number <-> text, integer conversions, parseInt and
// parseFloat, toFixed, and the URI component codecs. All of them follow the ECMAScript
// definitions, so texts built from numbers read the same as the script runtime's.
#include <cstdint>
#include <string>

#include "platform/core/String.hpp"

namespace platform {

class Number {
public:
    Number() = delete;

    // Number::toString: shortest round-trip digits; exponent form only at >= 1e21 or < 1e-6;
    // "NaN", "Infinity", "-Infinity"; -0 gives "0".
    static String toString(double value);
    // The same text as ASCII/UTF-8, for log lines and other edges.
    static std::string toAscii(double value);
    // Number.prototype.toString(radix), radix 2..36 (RangeError otherwise); lower-case digits,
    // no leading zeros. Radix 10 is toString(value).
    static String toString(double value, int radix);

    // StringToNumber (Number(text)): white space trimmed; "" gives 0; decimal with optional
    // sign, fraction and exponent; "0x"/"0X" hexadecimal; [+-]Infinity; anything else NaN.
    static double fromString(StringView text);

    static double toInteger(double value);  // NaN gives 0, otherwise truncated toward 0
    static int32_t toInt32(double value);
    static uint32_t toUint32(double value);
    static uint16_t toUint16(double value);

    // parseInt(text, radix): radix 0 means 10, or 16 after a "0x" prefix; a radix outside
    // 2..36 gives NaN. Reads the longest run of digits after white space and a sign.
    static double parseInt(StringView text, double radix = 0);
    // parseFloat(text): the longest decimal literal (or Infinity) after leading white space.
    static double parseFloat(StringView text);

    // Number.prototype.toFixed(digits), digits 0..100 (RangeError otherwise). Values of
    // magnitude >= 1e21 give toString(value). Ties round away from zero on the exact value.
    static String toFixed(double value, int digits);

    static bool isInteger(double value);  // finite with no fractional part

    // URI codecs over UTF-8. encode*: a lone surrogate throws URIError; decode*: a malformed
    // escape or invalid UTF-8 throws URIError.
    static String encodeURIComponent(StringView text);
    static String decodeURIComponent(StringView text);
    // encodeURI keeps the reserved set ";/?:@&=+$,#" as well; decodeURI leaves escapes of
    // that set as they are.
    static String encodeURI(StringView text);
    static String decodeURI(StringView text);
};

}  // namespace platform
