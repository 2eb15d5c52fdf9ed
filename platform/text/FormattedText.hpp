#pragma once
// A text field's content: UTF-16 text with a resolved format on every character, kept as
// runs. Every line break is stored as one paragraph-break character, U+000D ("\r"), as the
// runtime's text fields did: "\n" and "\r\n" given to the field come back as "\r" from its
// text, and HTML paragraphs and <br> read as "\r" too.
#include <cstddef>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/text/TextFormat.hpp"

namespace platform {

class FormattedText {
public:
    static constexpr char16_t PARAGRAPH_BREAK = u'\r';

    struct Run {
        size_t start;
        size_t end;  // exclusive
        TextFormat format;  // every member set
    };
    struct Paragraph {
        size_t start;
        size_t end;  // exclusive, without the break character
        bool hasBreak;  // ends with a paragraph break (false only for the last one)
    };

    FormattedText() = default;
    FormattedText(StringView text, const TextFormat& format);

    // A run as it stands, its format where the text keeps it.
    struct RunView {
        size_t start;
        size_t end;  // exclusive
        const TextFormat& format;
    };

    const String& text() const { return m_text; }
    size_t length() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    size_t runCount() const { return m_head.size() + m_tail.size(); }
    RunView run(size_t index) const;
    // Every run, in order (a copy).
    std::vector<Run> runs() const;

    // "\r\n" and "\n" become the paragraph break.
    static String normaliseBreaks(StringView text);

    // Replaces [begin, end) (clamped) by text in the given format (resolved before use).
    void replace(size_t begin, size_t end, StringView text, const TextFormat& format);
    void append(StringView text, const TextFormat& format);
    void clear();
    // Character members go to [begin, end); paragraph members to every paragraph the range
    // touches (the paragraph holding begin when the range is empty).
    void applyFormat(size_t begin, size_t end, const TextFormat& format);
    // Every run whose format differs only in the paragraph members gets them from format
    // within [begin, end) (used for whole paragraphs).
    void applyParagraphFormat(size_t begin, size_t end, const TextFormat& format);
    // Gives every paragraph the paragraph members of its first character, in one pass over
    // the runs (applyParagraphFormat per paragraph would move the run list once each).
    void unifyParagraphs();

    // The resolved format of the character at index (clamped to the last; fallback when
    // the text is empty).
    TextFormat formatAt(size_t index, const TextFormat& fallback) const;
    // The members shared by every character of [begin, end); the character at begin when
    // the range is empty.
    TextFormat formatOfRange(size_t begin, size_t end, const TextFormat& fallback) const;
    // The index of the run holding a character (runCount() when past the end).
    size_t runIndexAt(size_t index) const;

    // Paragraphs in order; an empty text has one empty paragraph, and a text ending with a
    // break has an empty last paragraph.
    std::vector<Paragraph> paragraphs() const;
    // The paragraphs from `from` (a paragraph start) up to the one `to` falls in or starts, or
    // to the end of the text when `to` is its length.
    std::vector<Paragraph> paragraphs(size_t from, size_t to) const;
    // The paragraph holding index (a break belongs to the paragraph it ends).
    Paragraph paragraphAt(size_t index) const;

    bool operator==(const FormattedText& other) const;

private:
    // A run after the gap, by its distances from the end of the text.
    struct TailRun {
        size_t startFromEnd;
        size_t endFromEnd;
        TextFormat format;
    };
    // Puts the gap before run `index`: the runs before it in m_head, the rest in m_tail.
    void moveGapTo(size_t index);
    // Makes a run boundary at pos and returns the index of the run that starts there.
    size_t splitAt(size_t pos);
    void coalesce(size_t fromRun, size_t toRun);

    String m_text;
    // The runs cover [0, length) without gaps. They are kept in two parts around a gap where
    // the last edit was: m_head the runs before it, in order, at their offsets; m_tail the runs
    // after it, the last run first, by their distances from the end of the text. An edit at the
    // gap then moves no run and shifts no offset, whatever the length of the text; a later edit
    // elsewhere moves the gap over the runs between the two.
    std::vector<Run> m_head;
    std::vector<TailRun> m_tail;
};

}  // namespace platform
