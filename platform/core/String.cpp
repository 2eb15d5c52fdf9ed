/*
 * Converts text between UTF-8 and UTF-16 and supplies the string operations that work on views of
 * UTF-16 code units. Positions and lengths count code units, so a character above U+FFFF takes two
 * and a cut can fall between its halves. The functions keep no state: they read a view and build a
 * new result. Positions outside the text are clamped, or answered with an empty string or NaN.
 * Case mapping rests on range arithmetic and small tables, while toLowerCase and toUpperCase add
 * the cases that need context or give several units.
 */
#include "platform/core/String.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Expects cp to be at most 0x10FFFF. A surrogate value is written as it stands, so callers that
// need well-formed text must keep it out.
void appendCodePoint(String& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // The 20 bits left after the subtraction are split in two tens: 0x1F600 becomes 0xF600,
        // giving 0xD83D and 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Clamps a position given in code units to [0, size].
size_t clampPos(long pos, size_t size) {
    // Tested before the cast, since a negative long would turn into a huge size_t and clamp to the
    // end instead of the start.
    if (pos <= 0) return 0;
    return std::min(static_cast<size_t>(pos), size);
}

}  // namespace

String fromUtf8(std::string_view utf8) {
    String out;
    // An upper bound: a sequence of one to three bytes gives one unit, four bytes give two, and a
    // replacement uses up at least one byte.
    out.reserve(utf8.size());
    // Unsigned bytes, so that the comparisons with 0x80 and above also hold where plain char is
    // signed.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        // ASCII runs are the common case (JSON, XML, identifiers): copy them without decoding.
        const auto* run = p;
        while (run < end && *run < 0x80) ++run;
        if (run != p) {
            out.append(p, run);
            p = run;
            if (p == end) break;
        }
        unsigned char b = *p;
        // Maximal-subpart decoding: a broken sequence yields one U+FFFD per maximal prefix of a
        // valid sequence, so replacement counts do not depend on what follows the damage.
        int need;
        char32_t cp;
        // Bounds for the next continuation byte. Some lead bytes narrow them for the first one
        // only, which shuts out overlong forms (0xE0, 0xF0), surrogates (0xED) and values above
        // 0x10FFFF (0xF4).
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;  // no encoded surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++p;
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < need; ++i) {
            // The offending byte is not consumed, so the outer loop decodes it afresh: E2 82 41
            // gives U+FFFD and then the letter A.
            if (p == end || *p < lo || *p > hi) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
            lo = 0x80;
            hi = 0xBF;
        }
        if (ok)
            appendCodePoint(out, cp);
        else
            out.push_back(kReplacement);
    }
    return out;
}

// Lone surrogates have no UTF-8 form and come out as U+FFFD (EF BF BD), so such text does not
// survive a round trip.
std::string toUtf8(StringView text) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t run = i;
        while (run < n && text[run] < 0x80) ++run;
        if (run != i) {
            const size_t start = out.size();
            out.resize(start + (run - i));
            for (size_t k = i; k < run; ++k) out[start + (k - i)] = static_cast<char>(text[k]);
            i = run;
            if (i == n) break;
        }
        char32_t c = text[i++];
        if (isHighSurrogate(c) && i < n && isLowSurrogate(text[i])) {
            // Joins the halves again: 0xD83D 0xDE00 is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        // No one-byte case is needed here, because the run above has already taken the units below
        // 0x80.
        if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// An empty pattern is found at the clamped start, so searching "abc" for it from 10 gives 3.
long indexOf(StringView s, StringView what, long from) {
    const size_t start = clampPos(from, s.size());
    const size_t found = s.find(what, start);
    return found == StringView::npos ? -1 : static_cast<long>(found);
}

// from is the last position where a match may begin, not where it must end: "abcabc" searched for
// "abc" from 2 gives 0, from 3 gives 3.
long lastIndexOf(StringView s, StringView what, long from) {
    // Without this the subtraction on the next line would wrap around for a pattern longer than
    // the text.
    if (what.size() > s.size()) return -1;
    const size_t start = std::min(clampPos(from, s.size()), s.size() - what.size());
    const size_t found = s.rfind(what, start);
    return found == StringView::npos ? -1 : static_cast<long>(found);
}

bool contains(StringView s, StringView what) { return s.find(what) != StringView::npos; }

// A text shorter than the prefix is clipped by substr and then compares unequal, so no length
// check is needed.
bool startsWith(StringView s, StringView prefix) { return s.substr(0, prefix.size()) == prefix; }

bool endsWith(StringView s, StringView suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A negative start counts from the end: "abcdef" with start -3 and length 2 gives "de". A negative
// length gives an empty string.
String substr(StringView s, long start, long length) {
    const long size = static_cast<long>(s.size());
    long from = start < 0 ? std::max(size + start, 0L) : std::min(start, size);
    // Clamped before it is added to from, so that a very large length cannot overflow the sum.
    long len = std::clamp(length, 0L, size);
    long to = std::min(from + len, size);
    if (to <= from) return {};
    return String(s.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

String substring(StringView s, long start, long end) {
    size_t a = clampPos(start, s.size());
    size_t b = clampPos(end, s.size());
    // Reversed ends are swapped, unlike in slice: (4, 1) on "abcdef" gives "bcd". Negative
    // positions have already become 0.
    if (a > b) std::swap(a, b);
    return String(s.substr(a, b - a));
}

// Both ends may count from the end of the text: (1, -1) on "abcdef" gives "bcde". Ends that cross
// give an empty string.
String slice(StringView s, long start, long end) {
    const long size = static_cast<long>(s.size());
    long from = start < 0 ? std::max(size + start, 0L) : std::min(start, size);
    long to = end < 0 ? std::max(size + end, 0L) : std::min(end, size);
    if (to <= from) return {};
    return String(s.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// With a separator there is at least one part, and empty parts are kept: "a,,b" gives three parts,
// and empty text gives one empty part.
std::vector<String> split(StringView s, StringView separator) {
    std::vector<String> parts;
    // Cuts into single code units, so a surrogate pair falls apart into two strings, and empty
    // text gives no parts.
    if (separator.empty()) {
        parts.reserve(s.size());
        for (char16_t c : s) parts.emplace_back(1, c);
        return parts;
    }
    size_t pos = 0;
    while (true) {
        size_t found = s.find(separator, pos);
        if (found == StringView::npos) {
            parts.emplace_back(s.substr(pos));
            return parts;
        }
        parts.emplace_back(s.substr(pos, found - pos));
        pos = found + separator.size();
    }
}

String join(const std::vector<String>& parts, StringView separator) {
    String out;
    size_t total = 0;
    for (const auto& p : parts) total += p.size() + separator.size();
    out.reserve(total);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

String replaceFirst(StringView s, StringView what, StringView with) {
    const size_t found = s.find(what);
    // An empty pattern is found at 0, so the replacement is then put in front of the text.
    if (found == StringView::npos) return String(s);
    String out;
    out.reserve(s.size() + with.size());
    out.append(s.substr(0, found));
    out.append(with);
    out.append(s.substr(found + what.size()));
    return out;
}

String replaceAll(StringView s, StringView what, StringView with) {
    String out;
    // Kept apart because an empty match would never move pos forward in the loop below. "ab" with
    // "-" gives "-a-b-".
    if (what.empty()) {
        // As the runtime's replaceAll with an empty pattern: before every unit and at the end.
        out.reserve(s.size() + with.size() * (s.size() + 1));
        for (char16_t c : s) {
            out.append(with);
            out.push_back(c);
        }
        out.append(with);
        return out;
    }
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        size_t found = s.find(what, pos);
        if (found == StringView::npos) break;
        out.append(s.substr(pos, found - pos));
        out.append(with);
        // The search goes on in s, behind the match, so inserted text is not searched again:
        // replacing "aa" by "b" in "aaa" gives "ba".
        pos = found + what.size();
    }
    out.append(s.substr(pos));
    return out;
}

long countOccurrences(StringView s, StringView what) {
    // An empty pattern would match at the same pos forever.
    if (what.empty()) return 0;
    long count = 0;
    size_t pos = 0;
    while ((pos = s.find(what, pos)) != StringView::npos) {
        ++count;
        // Steps over the whole match, so overlaps are not counted: "aa" occurs once in "aaa".
        pos += what.size();
    }
    return count;
}

// Includes the byte order mark 0xFEFF, so the trim functions strip it as well.
bool isWhiteSpace(char16_t c) {
    switch (c) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020:
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F:
    case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

String trim(StringView s) {
    size_t a = 0, b = s.size();
    while (a < b && isWhiteSpace(s[a])) ++a;
    while (b > a && isWhiteSpace(s[b - 1])) --b;
    return String(s.substr(a, b - a));
}

String trimStart(StringView s) {
    size_t a = 0;
    while (a < s.size() && isWhiteSpace(s[a])) ++a;
    return String(s.substr(a));
}

String trimEnd(StringView s) {
    size_t b = s.size();
    while (b > 0 && isWhiteSpace(s[b - 1])) --b;
    return String(s.substr(0, b));
}

// Case mapping covers Basic Latin, Latin-1, Latin Extended-A, the regular pairs of Latin
// Extended-B, Latin Extended Additional, Greek (with final sigma; of Greek Extended the
// plain breathing/accent pairs, not the iota-subscript forms), Cyrillic and Cyrillic
// Supplement, plus the one-to-many forms that arise there (ß, ŉ, ǰ, ΐ, ΰ, İ and the Latin
// ligatures). Other scripts pass through unchanged.
namespace {

// Ranges where upper and lower case alternate: the first code unit of a pair is upper case
// when (c - first) is even.
struct AlternatingRange {
    char16_t first, last;
};
// A range must start on a capital and end on a small letter, as parity is taken from first: 0x0139
// is a capital and 0x013A its partner. Units that break the rhythm, such as 0x0130, 0x0131 and
// 0x0138, lie between the ranges.
constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F4, 0x01F5}, {0x01F8, 0x021F}, {0x0222, 0x0233},
    {0x0246, 0x024F}, {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE},
    {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Irregular one-to-one pairs (upper, lower).
struct CasePair {
    char16_t upper, lower;
};
// Searched by either column, first match first. The last pair works downwards only, because
// upperOf passes over 0x1E9E.
constexpr CasePair kPairs[] = {
    {0x0178, 0x00FF}, {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0189, 0x0256}, {0x018A, 0x0257},
    {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0193, 0x0260}, {0x0194, 0x0263},
    {0x0196, 0x0269}, {0x0197, 0x0268}, {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275},
    {0x01A6, 0x0280}, {0x01A9, 0x0283}, {0x01AE, 0x0288}, {0x01B1, 0x028A}, {0x01B2, 0x028B},
    {0x01B7, 0x0292}, {0x0182, 0x0183}, {0x0184, 0x0185}, {0x0187, 0x0188}, {0x018B, 0x018C},
    {0x0191, 0x0192}, {0x0198, 0x0199}, {0x01A0, 0x01A1}, {0x01A2, 0x01A3}, {0x01A4, 0x01A5},
    {0x01A7, 0x01A8}, {0x01AC, 0x01AD}, {0x01AF, 0x01B0}, {0x01B3, 0x01B4}, {0x01B5, 0x01B6},
    {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x0220, 0x019E},
    {0x023A, 0x2C65}, {0x023B, 0x023C}, {0x023D, 0x019A}, {0x023E, 0x2C66}, {0x0241, 0x0242},
    {0x0243, 0x0180}, {0x0244, 0x0289}, {0x0245, 0x028C},
    // Greek
    {0x0386, 0x03AC}, {0x0388, 0x03AD}, {0x0389, 0x03AE}, {0x038A, 0x03AF}, {0x038C, 0x03CC},
    {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x03CF, 0x03D7}, {0x037F, 0x03F3}, {0x03F7, 0x03F8},
    {0x03FA, 0x03FB}, {0x03F9, 0x03F2}, {0x0370, 0x0371}, {0x0372, 0x0373}, {0x0376, 0x0377},
    // Cyrillic
    {0x04C0, 0x04CF},
    {0x1E9E, 0x00DF},
};

// Lower-case letters whose upper case is another code unit but which have no lower-case
// partner of their own (upper case only).
struct OneWay {
    char16_t from, to;
};
// These do not round-trip: 0x017F goes up to S, which goes down to a plain s.
constexpr OneWay kUpperOnly[] = {
    {0x00B5, 0x039C}, {0x0131, 0x0049}, {0x017F, 0x0053}, {0x03C2, 0x03A3}, {0x03D0, 0x0392},
    {0x03D1, 0x0398}, {0x03D5, 0x03A6}, {0x03D6, 0x03A0}, {0x03F0, 0x039A}, {0x03F1, 0x03A1},
    {0x03F5, 0x0395}, {0x1E9B, 0x1E60},
};

// The title-case digraphs: DŽ Dž dž, LJ Lj lj, NJ Nj nj, DZ Dz dz.
bool digraph(char16_t c, char16_t& upper, char16_t& lower) {
    // The three forms lie side by side as capital, title case and small, so 0x01C5 yields upper
    // 0x01C4 and lower 0x01C6. The outputs are set only when the result is true.
    for (char16_t base : {char16_t(0x01C4), char16_t(0x01C7), char16_t(0x01CA), char16_t(0x01F1)}) {
        if (c >= base && c <= base + 2) {
            upper = base;
            lower = base + 2;
            return true;
        }
    }
    return false;
}

// Maps one unit to one unit: blocks with a fixed distance first, then the tables, and c itself
// when nothing matches.
char16_t lowerOf(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 32 : c;
    // 0xD7 is the multiplication sign, which sits among the letters; upperOf leaves out the
    // division sign 0xF7 likewise.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 32;
    if (c >= 0x0400 && c <= 0x040F) return c + 80;
    if (c >= 0x1F08 && c <= 0x1FFF) {
        // Greek Extended: blocks of eight where the upper half is the capital.
        char16_t block = c & 0xFFF0;
        if (block == 0x1F00 || block == 0x1F10 || block == 0x1F20 || block == 0x1F30 ||
            block == 0x1F40 || block == 0x1F60) {
            // Bit 3 marks the capital half, so 0x1F0D becomes 0x1F05. The blocks 0x1F10 and 0x1F40
            // hold only six letters in each half, hence the limit of 5.
            if ((c & 0x8) && !(block == 0x1F10 && (c & 0x7) > 5) && !(block == 0x1F40 && (c & 0x7) > 5))
                return c - 8;
        }
        // This block has capitals at odd positions only: 0x1F59 becomes 0x1F51, while 0x1F58
        // stays.
        if (block == 0x1F50 && (c & 0x8) && (c & 1)) return c - 8;
        return c;
    }
    for (const auto& r : kAlternating)
        if (c >= r.first && c <= r.last) return ((c - r.first) % 2 == 0) ? c + 1 : c;
    for (const auto& p : kPairs)
        if (p.upper == c) return p.lower;
    char16_t up, low;
    if (digraph(c, up, low)) return low;
    return c;
}

char16_t upperOf(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // Final sigma 0x03C2 is left out because subtracting 32 would give 0x03A2, which is no letter;
    // kUpperOnly takes it to 0x03A3.
    if (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) return c - 32;
    if (c >= 0x0430 && c <= 0x044F) return c - 32;
    if (c >= 0x0450 && c <= 0x045F) return c - 80;
    if (c >= 0x1F00 && c <= 0x1FFF) {
        char16_t block = c & 0xFFF0;
        if (block == 0x1F00 || block == 0x1F10 || block == 0x1F20 || block == 0x1F30 ||
            block == 0x1F40 || block == 0x1F60) {
            if (!(c & 0x8) && !(block == 0x1F10 && (c & 0x7) > 5) && !(block == 0x1F40 && (c & 0x7) > 5))
                return c + 8;
        }
        if (block == 0x1F50 && !(c & 0x8) && (c & 1)) return c + 8;
        return c;
    }
    for (const auto& r : kAlternating)
        if (c >= r.first && c <= r.last) return ((c - r.first) % 2 == 1) ? c - 1 : c;
    // Skipping 0x1E9E leaves ß unchanged here; toUpperCase writes it as SS before it ever asks
    // this function.
    for (const auto& p : kPairs)
        if (p.lower == c && p.upper != 0x1E9E) return p.upper;
    for (const auto& o : kUpperOnly)
        if (o.from == c) return o.to;
    char16_t up, low;
    if (digraph(c, up, low)) return up;
    return c;
}

// ß is named because neither mapping changes it, though it is a letter with case.
bool isCased(char16_t c) { return lowerOf(c) != c || upperOf(c) != c || c == 0x00DF; }

// Combining marks and other case-ignorable units that final-sigma detection skips over.
bool isCaseIgnorable(char16_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == u'\'' || c == u'.' || c == u':' || c == 0x00AD ||
           c == 0x2019 || c == 0x00B7;
}

// True when the nearest unit before the sigma that is not case-ignorable is cased and the nearest
// such unit after it is not, or there is none. The sigma in "ΑΣ." is final, the one in "ΑΣΑ" is
// not, and neither is a sigma standing alone.
bool isFinalSigma(StringView s, size_t i) {
    size_t k = i;
    bool casedBefore = false;
    while (k > 0) {
        char16_t c = s[--k];
        if (isCaseIgnorable(c)) continue;
        casedBefore = isCased(c);
        break;
    }
    if (!casedBefore) return false;
    for (size_t j = i + 1; j < s.size(); ++j) {
        char16_t c = s[j];
        if (isCaseIgnorable(c)) continue;
        return !isCased(c);
    }
    return true;
}

}  // namespace

String toLowerCase(StringView s) {
    String out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c == 0x0130) {  // İ: i with a combining dot, so the dot survives
            out.push_back(u'i');
            out.push_back(0x0307);
        } else if (c == 0x03A3) {
            out.push_back(isFinalSigma(s, i) ? 0x03C2 : 0x03C3);
        } else {
            out.push_back(lowerOf(c));
        }
    }
    return out;
}

// The result can be longer than the input, as the single unit 0xFB03 becomes FFI; the reserved
// size is only a starting point.
String toUpperCase(StringView s) {
    String out;
    out.reserve(s.size());
    for (char16_t c : s) {
        switch (c) {
        case 0x00DF: out.append(u"SS"); break;
        case 0x0149: out.append(u"\u02BCN"); break;
        case 0x01F0: out.append(u"J\u030C"); break;
        case 0x0390: out.append(u"\u0399\u0308\u0301"); break;
        case 0x03B0: out.append(u"\u03A5\u0308\u0301"); break;
        case 0xFB00: out.append(u"FF"); break;
        case 0xFB01: out.append(u"FI"); break;
        case 0xFB02: out.append(u"FL"); break;
        case 0xFB03: out.append(u"FFI"); break;
        case 0xFB04: out.append(u"FFL"); break;
        case 0xFB05: case 0xFB06: out.append(u"ST"); break;
        default: out.push_back(upperOf(c)); break;
        }
    }
    return out;
}

// Returns a single code unit, which may be one half of a surrogate pair, or an empty string when i
// is out of range.
String charAt(StringView s, long i) {
    if (i < 0 || static_cast<size_t>(i) >= s.size()) return {};
    return String(1, s[static_cast<size_t>(i)]);
}

// The result is a double so that NaN can stand for a position outside the text.
double charCodeAt(StringView s, long i) {
    if (i < 0 || static_cast<size_t>(i) >= s.size()) return std::numeric_limits<double>::quiet_NaN();
    return s[static_cast<size_t>(i)];
}

String fromCharCode(char32_t codePoint) {
    String out;
    // Needed because appendCodePoint would build a wrong pair: for 0x110000 the first half would
    // come out as 0xDC00, a low surrogate.
    if (codePoint > 0x10FFFF) codePoint = kReplacement;
    appendCodePoint(out, codePoint);
    return out;
}

String repeat(StringView s, long times) {
    String out;
    // Also keeps a negative count from becoming a huge size in the reserve below.
    if (times <= 0 || s.empty()) return out;
    out.reserve(s.size() * static_cast<size_t>(times));
    for (long i = 0; i < times; ++i) out.append(s);
    return out;
}

String unifyLineBreaks(StringView s, char16_t into) {
    String out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r' || c == u'\n') {
            out.push_back(into);
            // Only a \r followed by \n counts as one break; \n followed by \r gives two.
            if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

String toWellFormed(StringView s) {
    String out(s);
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        // A valid pair is stepped over whole, so its low half is not taken for a lone one on the
        // next turn. Replacement is unit for unit, so length and positions stay the same.
        if (isHighSurrogate(out[i]) && i + 1 < n && isLowSurrogate(out[i + 1]))
            ++i;
        else if (isHighSurrogate(out[i]) || isLowSurrogate(out[i]))
            out[i] = kReplacement;
    }
    return out;
}

}  // namespace platform
