#pragma once
// The runtime's HTML subset for text fields.
//
// Tags (names and attributes in any case): p (align), br, font (color, size, face), b, i, u,
// a (href, target), span, textformat (leftmargin, rightmargin, indent, leading). A font
// colour is "#" followed by hex digits of any length read as one hexadecimal number ("#7af00"
// is 0x07AF00, "#0" black); a size may be relative ("+2", "-1"). Entities: &quot; &nbsp;
// &amp; &lt; &gt; &apos; and numeric ones (&#233; &#x1F600;). Unknown tags are dropped and
// their text kept; comments and declarations are dropped; a "<" or "&" that starts nothing
// stays as text. White space is kept as it is, and a raw line break is a line break.
//
// Line structure: <br>, a raw line break and the start of a paragraph after text each give
// one paragraph break ("\r", see FormattedText); a closing </p> ends the paragraph, so a break
// comes before whatever follows it. The break takes the format of the character before it
// (the base format when nothing comes before it) and belongs to the paragraph it ends.
// Paragraph members (align, margins, indent, leading) are those of each paragraph's first
// character, for the whole paragraph.
#include "platform/core/String.hpp"
#include "platform/text/FormattedText.hpp"
#include "platform/text/TextFormat.hpp"

namespace platform {

class HtmlText {
public:
    HtmlText() = delete;

    // Never throws on malformed input; whatever cannot be read as mark-up is text.
    static FormattedText parse(StringView html, const TextFormat& base);
    // The field's own normalised form: one <p> per paragraph (with <textformat> around it
    // when it has margins, indent or leading), and per run <font face size color
    // letterspacing>, then <a>, <b>, <i>, <u>. parse() of it gives the same text and formats.
    // An empty paragraph at the end (or an empty text) shows emptyFormat.
    static String toHtml(const FormattedText& text, const TextFormat& emptyFormat = TextFormat::fieldDefaults());
    // The plain text of HTML: tags dropped, entities decoded, breaks as "\r".
    static String plainText(StringView html);
    // Text made safe to put between tags: & < > " as entities.
    static String escape(StringView text);
    // "#" + hex digits as one number (24 bits kept); false when there is no digit.
    static bool parseColor(StringView value, uint32_t& out);
};

}  // namespace platform
