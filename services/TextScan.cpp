/*
 * Splits a UTF-8 text into words and sentences and maps byte offsets to UTF-16 offsets. The
 * constructor does the scanning in two passes: decode() turns the bytes into characters while the
 * offset table is filled, then a walk over those characters builds the word and sentence lists
 * together. Word offsets are bytes into the stored copy of the text, so utf16() and between() can
 * use them directly.
 */
#include "services/TextScan.hpp"

namespace services {

namespace {

bool isLetter(char32_t c) {
    // Setting bit 0x20 folds capitals onto small letters ('A', 0x41, becomes 0x61), so one range
    // test serves both.
    if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    // Latin letters with accents, as in "café" or "naïve".
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool isApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool endsSentence(char32_t c) { return c == '.' || c == '!' || c == '?'; }
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// A full stop after one of these (or after a single letter, as in "e.g.") ends no sentence.
bool isAbbreviation(const std::string& word) {
    static constexpr std::string_view list[] = {"mr", "mrs", "ms", "dr", "st", "vs", "etc", "jr", "sr", "prof"};
    if (word.size() == 1) return true;
    const std::string lowered = TextScan::lower(word);
    for (std::string_view a : list)
        if (lowered == a) return true;
    return false;
}

}  // namespace

size_t TextScan::decode(std::string_view s, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text counts as a single bad byte, which keeps the loop
    // below inside s.
    if (i + len > s.size()) len = 1;
    if (len == 1) {
        cp = b < 0x80 ? b : 0xFFFD;
        return 1;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    cp = b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            // Consume just the lead byte, so that the byte that broke the sequence is decoded
            // afresh by the next call.
            cp = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

TextScan::TextScan(std::string_view text) : m_text(text), m_utf16(text.size() + 1, 0) {
    struct Char {
        size_t at, len;
        char32_t cp;
    };
    std::vector<Char> chars;
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        const size_t len = decode(text, i, cp);
        for (size_t k = 0; k < len; ++k) m_utf16[i + k] = units;
        units += cp > 0xFFFF ? 2 : 1;
        chars.push_back({i, len, cp});
        i += len;
    }
    // The extra entry lets the end offset of a word that closes the text be mapped too.
    m_utf16[text.size()] = units;
    m_characters = chars.size();

    // Words: letters (and digits) with apostrophes inside; a sentence ends at . ! ? or a blank
    // line, and the next word starts a new one.
    bool newSentence = true;
    size_t newlines = 0;
    for (size_t k = 0; k < chars.size();) {
        const char32_t c = chars[k].cp;
        if (isLetter(c) || isDigit(c)) {
            size_t e = k;
            while (e < chars.size()) {
                if (isLetter(chars[e].cp) || isDigit(chars[e].cp)) {
                    ++e;
                } else if (isApostrophe(chars[e].cp) && e + 1 < chars.size() && isLetter(chars[e + 1].cp)) {
                    // Takes the apostrophe and the letter already checked after it: "don't" is one
                    // word, while "dogs'" ends at the s.
                    e += 2;
                } else {
                    break;
                }
            }
            Word w;
            w.from = chars[k].at;
            w.to = chars[e - 1].at + chars[e - 1].len;
            w.text = m_text.substr(w.from, w.to - w.from);
            if (newSentence || m_sentences.empty()) {
                m_sentences.push_back({m_words.size(), 0});
                w.sentenceStart = true;
                newSentence = false;
            }
            w.sentence = m_sentences.size() - 1;
            ++m_sentences.back().wordCount;
            m_words.push_back(std::move(w));
            newlines = 0;
            k = e;
            continue;
        }
        // The mark must be followed by space or the end, so the point in "3.14" ends nothing.
        if (endsSentence(c) && (k + 1 == chars.size() || isSpace(chars[k + 1].cp)) &&
            (c != '.' || !m_words.size() || !isAbbreviation(m_words.back().text)))
            newSentence = true;
        // A word resets the count but spaces do not, so a line holding just blanks still separates
        // sentences.
        if (c == '\n' && ++newlines >= 2) newSentence = true;
        ++k;
    }
}

std::string TextScan::lower(std::string_view word) {
    std::string s(word);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

std::string TextScan::plainApostrophes(std::string_view word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word.substr(i, 3) == "\xE2\x80\x99") {
            out += '\'';
            i += 2;
        } else {
            out += word[i];
        }
    }
    return out;
}

std::string_view TextScan::between(size_t word, size_t next) const {
    // Needs word < next. The view points into m_text and must not outlive this object.
    const size_t from = m_words[word].to, to = m_words[next].from;
    return std::string_view(m_text).substr(from, to - from);
}

}  // namespace services
