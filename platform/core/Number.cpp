/*
 * Converts between doubles and text by the script runtime's rules, and percent-encodes or decodes
 * URI text as UTF-8. Text to number runs in two stages: the input is trimmed, its sign taken off
 * and its extent scanned as UTF-16, then the accepted ASCII part goes to from_chars, with a
 * fallback that settles overflow and underflow. Number to text builds an ASCII digit string first
 * and widens it to a String at the end. The two encoders share one routine and the two decoders
 * another, with a flag for the reserved characters. Apart from a per-thread scratch buffer in
 * toFixed, no state survives a call.
 */
#include "platform/core/Number.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Error.hpp"

namespace platform {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Widens each char to one code unit, so the input must be ASCII; UTF-8 sequences would come out as
// separate wrong characters.
String asciiToString(std::string_view a) { return String(a.begin(), a.end()); }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    // 99 lies above the largest radix, 36, so a caller's single test "value < radix" rejects
    // non-digits and digits too large for the radix alike.
    return 99;
}

// Converts an ASCII decimal literal without sign (already validated) to the nearest double.
// from_chars reports out-of-range without a value, so the magnitude decides between
// infinity and zero: the gap between the two limits is hundreds of decades wide.
double decimalToDouble(std::string_view lit) {
    double v = 0;
    auto r = std::from_chars(lit.data(), lit.data() + lit.size(), v, std::chars_format::general);
    if (r.ec == std::errc()) return v;
    long exponent = 0;
    size_t e = lit.find_first_of("eE");
    std::string_view mant = lit.substr(0, e);
    if (e != std::string_view::npos) {
        std::string_view ex = lit.substr(e + 1);
        bool neg = !ex.empty() && ex[0] == '-';
        if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.remove_prefix(1);
        for (char c : ex) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1000000000L) break;
        }
        if (neg) exponent = -exponent;
    }
    // Decimal position of the first significant digit relative to the point.
    size_t dot = mant.find('.');
    size_t intLen = dot == std::string_view::npos ? mant.size() : dot;
    long firstSig = 0;
    bool found = false;
    for (size_t i = 0; i < mant.size(); ++i) {
        if (mant[i] == '.') continue;
        if (mant[i] != '0') {
            // The result is the power of ten of 0.d form: "123" gives 3, "0.5" gives 0 and "0.001"
            // gives -2. The extra 1 in the fraction case discounts the point itself, which takes
            // up an index in mant.
            firstSig = i < intLen ? static_cast<long>(intLen - i) : -static_cast<long>(i - intLen - 1);
            found = true;
            break;
        }
    }
    // A mantissa of zeros is zero whatever its exponent, so this has to be settled before the
    // magnitude test below.
    if (!found) return 0;
    // "1e400" gives 1 + 400, above zero, hence infinity; "1e-400" gives 1 - 400, hence zero. The
    // sign is the caller's to apply.
    return firstSig + exponent > 0 ? kInf : 0.0;
}

// Length of the longest StrUnsignedDecimalLiteral (without Infinity) at the start of s, or 0.
size_t scanDecimal(StringView s) {
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == u'.') {
        size_t j = i + 1;
        while (j < s.size() && isDigit(s[j])) ++j, ++fracDigits;
        // A lone "." is no number, while "5." and ".5" both are: one side of the point needs a
        // digit.
        if (intDigits == 0 && fracDigits == 0) return 0;
        i = j;
    } else if (intDigits == 0) {
        return 0;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
        // The exponent counts only if it has a digit. For "1e" or "1e+x" i stays just after the
        // "1", so parseFloat reads 1 and fromString, which needs the whole text matched, gives
        // NaN.
        if (expDigits) i = j;
    }
    return i;
}

// Keeps only the low byte of each code unit. Callers pass text whose characters have already been
// checked as digits, signs, points or exponent letters, so nothing is lost.
std::string narrow(StringView s) {
    std::string out(s.size(), '\0');
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<char>(s[i]);
    return out;
}

// Digits accumulated exactly where the radix allows it (10 and 16 through from_chars), by
// multiply-add otherwise.
double digitsToDouble(StringView digits, int radix) {
    std::string a = narrow(digits);
    double v = 0;
    if (radix == 10 || radix == 16) {
        auto r = std::from_chars(a.data(), a.data() + a.size(), v,
                                 radix == 10 ? std::chars_format::general : std::chars_format::hex);
        if (r.ec == std::errc()) return v;
        if (radix == 10) return decimalToDouble(a);
        // Hex digits without a fraction can leave the double range only upward, so out of range
        // means infinity here.
        return kInf;
    }
    // Each step rounds once the value passes 2^53, so very long digit runs in these radices may
    // differ slightly from the nearest double.
    for (char c : a) v = v * radix + digitValue(static_cast<char16_t>(c));
    return v;
}

// Takes a leading "+" or "-" off s; true for "-".
bool takeSign(StringView& s) {
    // Takes one sign at most and shortens the caller's view in place. With "--5" the view still
    // starts with "-", and the digit scan that follows finds nothing.
    if (s.empty() || (s[0] != u'+' && s[0] != u'-')) return false;
    const bool negative = s[0] == u'-';
    s.remove_prefix(1);
    return negative;
}

bool isUnreservedComponent(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return true;
    switch (c) {
    case u'-': case u'_': case u'.': case u'!': case u'~': case u'*': case u'\'': case u'(': case u')':
        return true;
    default:
        return false;
    }
}

constexpr char16_t kUriReserved[] = u";/?:@&=+$,#";

bool isUriReserved(char16_t c) {
    for (char16_t r : StringView(kUriReserved))
        if (r == c) return true;
    return false;
}

// keepReserved separates encodeURI (true) from encodeURIComponent (false). Everything outside the
// kept sets becomes one %XX per UTF-8 byte: U+00E9 is C3 A9 and gives "%C3%A9".
String encode(StringView s, bool keepReserved) {
    static constexpr char hex[] = "0123456789ABCDEF";
    String out;
    out.reserve(s.size() * 3 / 2 + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (isUnreservedComponent(c) || (keepReserved && isUriReserved(c))) {
            out.push_back(c);
            continue;
        }
        // One code unit, or a surrogate pair, as UTF-8; a lone surrogate has no UTF-8 form.
        size_t units = 1;
        if (c >= 0xDC00 && c <= 0xDFFF) throw URIError(u"URI text holds a lone surrogate");
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate must be followed by a low one. The bounds test comes first, so a
            // high surrogate at the end of the text throws instead of reading past it.
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF)
                throw URIError(u"URI text holds a lone surrogate");
            units = 2;
        }
        for (unsigned char b : toUtf8(s.substr(i, units))) {
            out.push_back(u'%');
            out.push_back(static_cast<char16_t>(hex[b >> 4]));
            out.push_back(static_cast<char16_t>(hex[b & 0xF]));
        }
        // The loop's own ++i covers one unit; this skips the second half of a pair, which would
        // otherwise be taken for a lone low surrogate and throw.
        i += units - 1;
    }
    return out;
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads "%XX" at s[i]; throws URIError when it is not one.
unsigned char readEscape(StringView s, size_t i) {
    // The length is tested before any character is read, so s[i] to s[i + 2] are in range below.
    // The "%" test matters for continuation bytes, where decode has not yet looked at the
    // character.
    if (i + 2 >= s.size()) throw URIError(u"URI text holds a truncated escape");
    if (s[i] != u'%') throw URIError(u"URI text holds a truncated UTF-8 sequence");
    int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
    if (hi < 0 || lo < 0) throw URIError(u"URI text holds a malformed escape");
    return static_cast<unsigned char>(hi * 16 + lo);
}

String decode(StringView s, bool keepReserved) {
    String out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c != u'%') {
            out.push_back(c);
            continue;
        }
        // Kept so that a reserved escape can be copied exactly as written: decodeURI leaves "%2f"
        // as "%2f", with the case of its hex digits unchanged.
        const size_t start = i;
        unsigned char b = readEscape(s, i);
        i += 2;
        if (b < 0x80) {
            char16_t ch = b;
            if (keepReserved && isUriReserved(ch))
                out.append(s.substr(start, 3));
            else
                out.push_back(ch);
            continue;
        }
        int n;
        char32_t cp;
        // The lead byte's high bits give the sequence length n, and its remaining bits start the
        // code point. A stray continuation byte (0x80 to 0xBF) matches none of the patterns and
        // throws.
        if ((b & 0xE0) == 0xC0) {
            n = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4;
            cp = b & 0x07;
        } else {
            throw URIError(u"URI text holds an invalid UTF-8 lead byte");
        }
        // On entry i is at the last hex digit of the previous escape. Each round steps to the next
        // "%", adds six bits and ends on that escape's last digit, so the outer ++i continues
        // correctly.
        for (int k = 1; k < n; ++k) {
            ++i;
            if (i >= s.size()) throw URIError(u"URI text holds a truncated UTF-8 sequence");
            unsigned char cb = readEscape(s, i);
            if ((cb & 0xC0) != 0x80) throw URIError(u"URI text holds an invalid UTF-8 sequence");
            cp = (cp << 6) | (cb & 0x3F);
            i += 2;
        }
        // Indexed by sequence length, this is the smallest code point that needs that many bytes.
        // "%C0%80" decodes to 0, below 0x80, and is refused as an overlong form; encoded
        // surrogates and values above 0x10FFFF are refused too.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw URIError(u"URI text holds an invalid UTF-8 sequence");
        out += fromCharCode(cp);
    }
    return out;
}

}  // namespace

std::string Number::toAscii(double value) {
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    // buf holds d[.ddd]e±XX: the shortest digits that read back as the same double.
    std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    size_t e = sci.find('e');
    std::string digits;
    digits.reserve(20);
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exp10 = 0;
    // from_chars does not accept a leading "+", so it is stepped over; a "-" is left for it to
    // read.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp10);
    const int k = static_cast<int>(digits.size());
    const int n = exp10 + 1;  // the point sits after n digits
    std::string out;
    if (value < 0) out.push_back('-');
    // With k digits and the point after n of them, the four cases follow. 123.45 has digits 12345
    // and n = 3, giving "123.45"; 1e20 has n = 21 and is padded with zeros; 1e-6 has n = -5 and
    // gives "0.000001"; 1e21 (n = 22) and 1e-7 (n = -6) take the exponent form.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<size_t>(n));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(n), std::string::npos);
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('e');
        out.push_back(n - 1 < 0 ? '-' : '+');
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

String Number::toString(double value) { return asciiToString(toAscii(value)); }

String Number::toString(double value, int radix) {
    if (radix < 2 || radix > 36) throw RangeError(u"radix must be between 2 and 36");
    // These values read the same in every radix. Zero and the non-finite values must leave here,
    // since the digit loops below assume a finite, nonzero value.
    if (radix == 10 || std::isnan(value) || std::isinf(value) || value == 0) return toString(value);
    // Fraction digits are produced only as far as the double's own precision reaches (half
    // the gap to the next double), rounding the last one; integer digits beyond 2^53 are
    // zeros, as the value holds no more.
    const bool negative = value < 0;
    if (negative) value = -value;
    double integer = std::floor(value);
    double fraction = value - integer;
    double delta = 0.5 * (std::nextafter(value, kInf) - value);
    // For the smallest doubles half the gap rounds to 0, and with delta at 0 the loop below would
    // never end. The floor is the smallest positive double.
    delta = std::max(std::nextafter(0.0, 1.0), delta);
    std::string frac;
    if (fraction >= delta) {
        do {
            fraction *= radix;
            // delta is scaled along with fraction, so it stays the uncertainty measured in units
            // of the current digit. The loop ends when what remains is smaller than that.
            delta *= radix;
            int digit = static_cast<int>(fraction);
            frac.push_back(kDigits[digit]);
            fraction -= digit;
            if (fraction > 0.5 || (fraction == 0.5 && (digit & 1))) {
                if (fraction + delta > 1) {
                    // Round up, carrying through digits that overflow the radix.
                    while (true) {
                        if (frac.empty()) {
                            integer += 1;
                            break;
                        }
                        int d = digitValue(static_cast<char16_t>(frac.back()));
                        // A digit already at radix - 1 is dropped instead of set to 0, as it would
                        // be a trailing zero; the carry moves left and, with no digits remaining,
                        // into the integer part.
                        frac.pop_back();
                        if (d + 1 < radix) {
                            frac.push_back(kDigits[d + 1]);
                            break;
                        }
                    }
                    break;
                }
            }
        } while (fraction >= delta);
    }
    std::string intDigits;
    constexpr double kTwo53 = 9007199254740992.0;
    while (integer / radix >= kTwo53) {
        integer /= radix;
        intDigits.push_back('0');
    }
    // Digits come out lowest first and are reversed when appended. The loop runs at least once, so
    // 0.5 in radix 16 gets its leading zero: "0.8".
    do {
        double rem = std::fmod(integer, radix);
        intDigits.push_back(kDigits[static_cast<int>(rem)]);
        integer = (integer - rem) / radix;
    } while (integer > 0);
    std::string out;
    if (negative) out.push_back('-');
    out.append(intDigits.rbegin(), intDigits.rend());
    if (!frac.empty()) {
        out.push_back('.');
        out += frac;
    }
    return asciiToString(out);
}

double Number::fromString(StringView text) {
    String t = trim(text);
    StringView s = t;
    if (s.empty()) return 0;
    for (char16_t c : s)
        if (c >= 0x80) return kNaN;
    // Tested before the sign is taken, so hexadecimal is accepted only unsigned: "0x10" is 16 but
    // "-0x10" is NaN.
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        StringView digits = s.substr(2);
        for (char16_t c : digits)
            if (hexValue(c) < 0) return kNaN;
        return digitsToDouble(digits, 16);
    }
    const bool negative = takeSign(s);
    if (s == u"Infinity") return negative ? -kInf : kInf;
    if (scanDecimal(s) != s.size()) return kNaN;
    double v = decimalToDouble(narrow(s));
    return negative ? -v : v;
}

double Number::toInteger(double value) {
    if (std::isnan(value)) return 0;
    // Infinities pass through unchanged, and -0.5 gives -0.
    return std::trunc(value);
}

int32_t Number::toInt32(double value) { return static_cast<int32_t>(toUint32(value)); }

uint32_t Number::toUint32(double value) {
    if (!std::isfinite(value)) return 0;
    // Wraps modulo 2^32. fmod keeps the sign of its operand, so negatives are shifted up: -1
    // becomes 4294967295, which toInt32 turns back into -1.
    double m = std::fmod(std::trunc(value), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}

uint16_t Number::toUint16(double value) { return static_cast<uint16_t>(toUint32(value) & 0xFFFF); }

double Number::parseInt(StringView text, double radixValue) {
    String t = trimStart(text);
    StringView s = t;
    const bool negative = takeSign(s);
    // The radix wraps like any 32-bit conversion: 16.9 counts as 16, and NaN or infinity as 0,
    // meaning the default.
    int32_t radix = toInt32(radixValue);
    bool stripPrefix = true;
    if (radix != 0) {
        if (radix < 2 || radix > 36) return kNaN;
        if (radix != 16) stripPrefix = false;
    } else {
        radix = 10;
    }
    // Only an absent radix or 16 allows the prefix. With radix 10, "0x1f" stops at the "x" and
    // gives 0. After "0x" with no digit behind it, the run is empty and the result is NaN.
    if (stripPrefix && s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        s.remove_prefix(2);
        radix = 16;
    }
    size_t end = 0;
    while (end < s.size() && digitValue(s[end]) < radix) ++end;
    if (end == 0) return kNaN;
    double v = digitsToDouble(s.substr(0, end), radix);
    return negative ? -v : v;
}

double Number::parseFloat(StringView text) {
    String t = trimStart(text);
    StringView s = t;
    const bool negative = takeSign(s);
    if (startsWith(s, u"Infinity")) return negative ? -kInf : kInf;
    size_t len = scanDecimal(s);
    if (len == 0) return kNaN;
    double v = decimalToDouble(narrow(s.substr(0, len)));
    // The sign is applied last, so "-0" gives -0.
    return negative ? -v : v;
}

String Number::toFixed(double value, int digits) {
    if (digits < 0 || digits > 100) throw RangeError(u"toFixed digits must be between 0 and 100");
    if (std::isnan(value)) return u"NaN";
    std::string sign;
    double x = value;
    if (x < 0) {
        sign = "-";
        x = -x;
    }
    x = std::fabs(x);  // -0 is not below zero: it prints without a sign
    // Infinity also takes this branch. x is already positive, so the saved sign is put back in
    // front.
    if (x >= 1e21) return asciiToString(sign + toAscii(x));
    // The exact decimal expansion of x (a double below 1e21 has at most 1074 fraction
    // digits), then rounding half up at the requested place: the runtime picks the larger
    // n on a tie, and a plain printf rounding would pick the even one.
    // static-exempt: scratch for one conversion, holds nothing between calls
    static thread_local char buf[1200];
    // 1074 places hold any double's fraction in full, so to_chars itself never rounds. At most 22
    // integer digits, the point and the fraction fit in the buffer.
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 1074);
    std::string_view exact(buf, static_cast<size_t>(r.ptr - buf));
    size_t dot = exact.find('.');
    std::string intPart(exact.substr(0, dot));
    std::string fracPart(exact.substr(dot + 1, static_cast<size_t>(digits)));
    // Because the expansion is exact, this one digit decides. 1.005 is stored slightly below its
    // written value, so two places see a 4 and give "1.00"; 2.5 at zero places sees a 5 and gives
    // "3".
    const bool roundUp = exact[dot + 1 + static_cast<size_t>(digits)] >= '5';
    std::string all = intPart + fracPart;
    if (roundUp) {
        size_t i = all.size();
        while (true) {
            if (i == 0) {
                // The carry ran through every digit, so the number grows by one: 9.96 at one place
                // goes from "99" to "100".
                all.insert(all.begin(), '1');
                break;
            }
            --i;
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                ++all[i];
                break;
            }
        }
    }
    std::string out = sign;
    // Measured from the end, since a carry may have lengthened the integer part: "100" with one
    // fraction digit splits into "10" and "0".
    const size_t intLen = all.size() - static_cast<size_t>(digits);
    out.append(all, 0, intLen);
    if (digits > 0) {
        out.push_back('.');
        out.append(all, intLen, std::string::npos);
    }
    return asciiToString(out);
}

bool Number::isInteger(double value) { return std::isfinite(value) && std::trunc(value) == value; }

String Number::encodeURIComponent(StringView text) { return encode(text, false); }
String Number::decodeURIComponent(StringView text) { return decode(text, false); }
String Number::encodeURI(StringView text) { return encode(text, true); }
String Number::decodeURI(StringView text) { return decode(text, true); }

}  // namespace platform
