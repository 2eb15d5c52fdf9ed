#include "services/Accents.hpp"

#include "services/TextScan.hpp"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace services {

namespace {

// Plain letters of U+00C0..U+017F, one entry per code point, "" where there is none.
constexpr const char* kLatin[] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};

std::string_view plainOf(char32_t c) {
    if (c >= 0xC0 && c <= 0x17F) return kLatin[c - 0xC0];
    if (c >= 0x1CD && c <= 0x1DC) return std::string_view("AaIiOoUuUuUuUuUu").substr(c - 0x1CD, 1);  // Pinyin tones
    if (c >= 0x218 && c <= 0x21B) return std::string_view("SsTt").substr(c - 0x218, 1);             // Romanian
    return {};
}

char32_t lowered(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x218 && c <= 0x21B);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x1CD && c <= 0x1DC);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
    return c;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The typed characters, each with its bytes and its plain letters.
struct Character {
    std::string_view bytes, plain;
};

std::vector<Character> characters(std::string_view word) {
    std::vector<Character> out;
    for (size_t i = 0; i < word.size();) {
        char32_t c = 0;
        const size_t len = TextScan::decode(word, i, c);
        const std::string_view bytes = word.substr(i, len);
        const std::string_view plain = plainOf(c);
        out.push_back({bytes, plain.empty() ? bytes : plain});
        i += len;
    }
    return out;
}

}  // namespace

Accents::Accents(const std::string& listFile) {
    std::ifstream in(listFile);
    if (!in) throw std::runtime_error("cannot read the list of accented words " + listFile);
    for (std::string w; std::getline(in, w);) {
        if (!w.empty() && w.back() == '\r') w.pop_back();
        if (w.empty() || w[0] == '#') continue;
        m_lowered.insert(lower(w));
        m_byPlain.emplace(TextScan::lower(fold(w)), w);
    }
}

bool Accents::any(std::string_view word) {
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

std::string Accents::fold(std::string_view word) {
    std::string out;
    for (size_t i = 0; i < word.size();) {
        char32_t c = 0;
        const size_t len = TextScan::decode(word, i, c);
        const std::string_view plain = plainOf(c);
        out += plain.empty() ? word.substr(i, len) : plain;
        i += len;
    }
    return out;
}

std::string Accents::lower(std::string_view word) {
    std::string out;
    for (size_t i = 0; i < word.size();) {
        char32_t c = 0;
        const size_t len = TextScan::decode(word, i, c);
        if (c == 0xFFFD && len == 1) out += word[i];  // a stray byte stays as it was
        else append(out, lowered(c));
        i += len;
    }
    return out;
}

std::string Accents::restore(std::string_view typed, std::string_view suggestion) {
    const std::vector<Character> chars = characters(typed);
    // Each plain letter with the typed character it came from, when that was one accented
    // letter standing for one plain letter (a ligature such as "æ" is not put back).
    std::string plain;
    std::vector<const Character*> from;
    for (const Character& c : chars) {
        plain += c.plain;
        for (size_t k = 0; k < c.plain.size(); ++k) from.push_back(c.plain.size() == 1 && c.bytes != c.plain ? &c : nullptr);
    }
    const size_t n = plain.size(), m = suggestion.size();
    size_t head = 0;
    while (head < n && head < m && plain[head] == suggestion[head]) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && plain[n - 1 - tail] == suggestion[m - 1 - tail]) ++tail;
    std::string out;
    for (size_t i = 0; i < m; ++i) {
        const Character* c = i < head ? from[i] : i >= m - tail ? from[n - (m - i)] : nullptr;
        if (c) out += c->bytes;
        else out += suggestion[i];
    }
    return out;
}

bool Accents::listed(std::string_view word) const { return m_lowered.count(lower(word)) > 0; }

const std::string* Accents::listedFor(std::string_view plain) const {
    auto it = m_byPlain.find(TextScan::lower(plain));
    return it == m_byPlain.end() ? nullptr : &it->second;
}

}  // namespace services
