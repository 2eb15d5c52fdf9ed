#pragma once
// The words and sentences of a UTF-8 text, each with its place in bytes and in UTF-16 code
// units (what the app counts: a line break is one unit, an emoji outside the BMP two).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class TextScan {
public:
    struct Word {
        size_t from = 0, to = 0;  // bytes, [from, to)
        std::string text;
        size_t sentence = 0;  // index into sentences()
        bool sentenceStart = false;  // the first word of its sentence
    };
    struct Sentence {
        size_t firstWord = 0, wordCount = 0;
    };

    explicit TextScan(std::string_view text);

    // One UTF-8 sequence at byte i: its length (1 for a stray byte, read as U+FFFD) and code point.
    static size_t decode(std::string_view s, size_t i, char32_t& cp);
    // ASCII letters lowered; other bytes unchanged.
    static std::string lower(std::string_view word);
    // Typographic apostrophes (U+2019) as plain ones, as the dictionary spells "don't".
    static std::string plainApostrophes(std::string_view word);

    const std::string& text() const { return m_text; }
    const std::vector<Word>& words() const { return m_words; }
    const std::vector<Sentence>& sentences() const { return m_sentences; }
    // UTF-16 offset of a byte offset (0..size); a byte inside a character maps to its start.
    size_t utf16(size_t byte) const { return m_utf16[byte]; }
    size_t characterCount() const { return m_characters; }
    // The text between two words (bytes), e.g. to see whether only spaces separate them.
    std::string_view between(size_t word, size_t next) const;

private:
    std::string m_text;
    std::vector<size_t> m_utf16;
    std::vector<Word> m_words;
    std::vector<Sentence> m_sentences;
    size_t m_characters = 0;
};

}  // namespace services
