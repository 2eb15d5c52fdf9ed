#include "platform/text/HtmlText.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Number.hpp"

namespace platform {

namespace {

constexpr double kMaxFontSize = 2000;

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

String lower(StringView s) {
    String out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return out;
}

void appendCodePoint(String& out, uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    out += fromCharCode(static_cast<char32_t>(cp));
}

// Decodes the entity starting at text[i] == '&'; returns the characters consumed, 0 when
// it is not an entity (the '&' is then plain text).
size_t decodeEntity(StringView text, size_t i, String& out) {
    size_t j = i + 1;
    if (j < text.size() && text[j] == u'#') {
        ++j;
        bool hex = j < text.size() && (text[j] == u'x' || text[j] == u'X');
        if (hex) ++j;
        size_t digitsStart = j;
        uint64_t value = 0;
        while (j < text.size() && j - digitsStart < 8) {
            int d = hex ? hexValue(text[j]) : (isAsciiDigit(text[j]) ? text[j] - u'0' : -1);
            if (d < 0) break;
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
            ++j;
        }
        if (j == digitsStart || j >= text.size() || text[j] != u';') return 0;
        appendCodePoint(out, value > 0x10FFFF ? 0xFFFD : static_cast<uint32_t>(value));
        return j + 1 - i;
    }
    size_t nameStart = j;
    while (j < text.size() && j - nameStart < 8 && isAsciiLetter(text[j])) ++j;
    if (j >= text.size() || text[j] != u';') return 0;
    String name = lower(text.substr(nameStart, j - nameStart));
    char16_t c;
    if (name == u"amp") c = u'&';
    else if (name == u"lt") c = u'<';
    else if (name == u"gt") c = u'>';
    else if (name == u"quot") c = u'"';
    else if (name == u"apos") c = u'\'';
    else if (name == u"nbsp") c = u'\u00A0';
    else return 0;
    out.push_back(c);
    return j + 1 - i;
}

String decodeEntities(StringView text) {
    String out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == u'&') {
            size_t n = decodeEntity(text, i, out);
            if (n) {
                i += n;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

struct Attribute {
    String name;  // lower case
    String value;  // entities decoded
};

struct Tag {
    String name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
    const String* attr(StringView n) const {
        for (const Attribute& a : attributes)
            if (a.name == n) return &a.value;
        return nullptr;
    }
};

// Reads tags of one text in order of position. Every scan is linear in the text as a whole:
// the searches for a comment's or declaration's end remember where the last one ended up,
// and the scan of a tag's attributes, a small automaton, remembers every (position, state)
// a failed scan went through, so a later scan that reaches one of them fails at once instead
// of walking to the end again (unclosed "<a ", "<!--", quotes repeated stay linear).
class TagReader {
public:
    explicit TagReader(StringView html) : m_html(html), m_dead(html.size() + 1, 0) {}

    // Reads the tag starting at html[i] == '<'. Returns the index after it, or 0 when what
    // starts there is not mark-up. Comments and declarations come back with an empty name.
    // Calls come with increasing i.
    size_t read(size_t i, Tag& tag) {
        StringView html = m_html;
        const size_t n = html.size();
        size_t j = i + 1;
        if (j >= n) return 0;
        if (html[j] == u'!') {
            if (html.substr(j, 3) == u"!--") return after(m_commentEnd, j + 3, u"-->");
            return after(m_angle, j, u">");
        }
        if (html[j] == u'?') return after(m_angle, j, u">");
        if (html[j] == u'/') {
            tag.closing = true;
            ++j;
        }
        if (j >= n || !isAsciiLetter(html[j])) return 0;
        size_t nameStart = j;
        while (j < n && (isAsciiLetter(html[j]) || isAsciiDigit(html[j]))) ++j;
        size_t end = attributesEnd(j);
        if (!end) return 0;
        tag.name = lower(html.substr(nameStart, j - nameStart));
        readAttributes(j, end, tag);
        return end;
    }

private:
    enum State : uint8_t { Top, Name, AfterName, AfterEquals, DoubleQuoted, SingleQuoted, Unquoted };

    struct Found {
        size_t at = StringView::npos;  // where the marker was found searching from `from`
        bool searched = false;
    };

    // The index after the first marker at or after from.
    size_t after(Found& f, size_t from, StringView marker) {
        if (!f.searched || (f.at != StringView::npos && f.at < from)) {
            f.at = m_html.find(marker, from);
            f.searched = true;
        }
        return f.at == StringView::npos ? 0 : f.at + marker.size();
    }

    // The index after the '>' that ends the attributes starting at j, or 0.
    size_t attributesEnd(size_t j) {
        const size_t n = m_html.size();
        State s = Top;
        m_path.clear();
        for (;;) {
            uint8_t bit = static_cast<uint8_t>(1u << s);
            if (m_dead[j] & bit) break;
            m_path.emplace_back(j, s);
            if (j >= n) break;
            char16_t c = m_html[j];
            switch (s) {
            case Top:
                if (c == u'>') return j + 1;
                if (!isSpace(c) && c != u'/' && c != u'=') s = Name;
                ++j;
                break;
            case Name:
                if (isSpace(c) || c == u'=' || c == u'>' || c == u'/') s = AfterName;
                else ++j;
                break;
            case AfterName:
                if (isSpace(c)) ++j;
                else if (c == u'=') s = AfterEquals, ++j;
                else s = Top;
                break;
            case AfterEquals:
                if (isSpace(c)) ++j;
                else if (c == u'"') s = DoubleQuoted, ++j;
                else if (c == u'\'') s = SingleQuoted, ++j;
                else s = Unquoted;
                break;
            case DoubleQuoted:
            case SingleQuoted:
                if (c == (s == DoubleQuoted ? u'"' : u'\'')) s = Top;
                ++j;
                break;
            case Unquoted:
                if (isSpace(c) || c == u'>') s = Top;
                else ++j;
                break;
            }
        }
        for (auto [pos, state] : m_path) m_dead[pos] |= static_cast<uint8_t>(1u << state);
        return 0;
    }

    // The attributes of a tag known to end at end (after its '>').
    void readAttributes(size_t j, size_t end, Tag& tag) const {
        StringView html = m_html;
        const size_t n = end - 1;  // the '>'
        while (j < n) {
            while (j < n && isSpace(html[j])) ++j;
            if (j >= n) break;
            if (html[j] == u'/') {
                tag.selfClosing = true;
                ++j;
                continue;
            }
            size_t an = j;
            while (j < n && !isSpace(html[j]) && html[j] != u'=' && html[j] != u'/') ++j;
            if (j == an) {  // a stray '='
                ++j;
                continue;
            }
            Attribute a{lower(html.substr(an, j - an)), {}};
            while (j < n && isSpace(html[j])) ++j;
            if (j < n && html[j] == u'=') {
                ++j;
                while (j < n && isSpace(html[j])) ++j;
                if (j < n && (html[j] == u'"' || html[j] == u'\'')) {
                    char16_t q = html[j++];
                    size_t vs = j;
                    while (html[j] != q) ++j;  // closed before end: the automaton saw it
                    a.value = decodeEntities(html.substr(vs, j - vs));
                    ++j;
                } else {
                    size_t vs = j;
                    while (j < n && !isSpace(html[j])) ++j;
                    a.value = decodeEntities(html.substr(vs, j - vs));
                }
            }
            tag.attributes.push_back(std::move(a));
        }
    }

    StringView m_html;
    std::vector<uint8_t> m_dead;  // per position, the states a failed scan went through
    std::vector<std::pair<size_t, State>> m_path;
    Found m_commentEnd;
    Found m_angle;
};

bool parseNumber(StringView text, double& out) {
    double v = Number::parseFloat(text);
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

class Builder {
public:
    explicit Builder(const TextFormat& base) : m_base(base.resolved()), m_current(m_base) {}

    void text(StringView chars) {
        for (char16_t c : chars) {
            if (c == u'\r' || c == u'\n') {
                // "\r\n" in the source is one break.
                if (c == u'\n' && m_lastWasCR) {
                    m_lastWasCR = false;
                    continue;
                }
                lineBreak();
                m_lastWasCR = c == u'\r';
                continue;
            }
            m_lastWasCR = false;
            flushPending();
            m_buffer.push_back(c);
        }
    }
    void lineBreak() {
        flushPending();
        appendBreak(m_current);
    }
    void paragraphStart() {
        m_lastWasCR = false;
        if (m_pendingBreak) {
            flushPending();
        } else if (!endsWithBreak() && (m_out.length() > 0 || !m_buffer.empty())) {
            appendBreak(m_current);
        }
    }
    void paragraphEnd() {
        m_lastWasCR = false;
        m_pendingBreak = true;
        m_endedParagraph = m_current;  // the break, when it comes, ends this paragraph
    }

    TextFormat& format() { return m_current; }
    void setFormat(const TextFormat& f) {
        if (f == m_current) return;
        flushText();
        m_current = f;
    }
    void formatWillChange() { flushText(); }

    FormattedText finish() {
        flushText();
        m_out.unifyParagraphs();
        return std::move(m_out);
    }

private:
    bool endsWithBreak() const {
        if (!m_buffer.empty()) return false;
        return m_out.length() == 0 ? false : m_out.text().back() == FormattedText::PARAGRAPH_BREAK;
    }
    void flushPending() {
        if (m_pendingBreak) {
            m_pendingBreak = false;
            appendBreak(m_endedParagraph);
        }
    }
    // A break in the format of the character before it (the base format when it comes first),
    // with the paragraph members of the paragraph it ends.
    void appendBreak(const TextFormat& paragraph) {
        flushText();
        TextFormat f = m_out.length() == 0 ? m_base : m_out.run(m_out.runCount() - 1).format;
        f.mergeParagraphFrom(paragraph);
        m_out.append(String(1, FormattedText::PARAGRAPH_BREAK), f);
        m_lastWasCR = false;
    }
    void flushText() {
        if (m_buffer.empty()) return;
        m_out.append(m_buffer, m_current);
        m_buffer.clear();
    }
    FormattedText m_out;
    String m_buffer;
    TextFormat m_base;
    TextFormat m_current;
    TextFormat m_endedParagraph;
    bool m_pendingBreak = false;
    bool m_lastWasCR = false;
};

void applyOpeningTag(const Tag& tag, TextFormat& f) {
    const String& n = tag.name;
    if (n == u"b") {
        f.bold = true;
    } else if (n == u"i") {
        f.italic = true;
    } else if (n == u"u") {
        f.underline = true;
    } else if (n == u"font") {
        if (const String* c = tag.attr(u"color")) {
            uint32_t rgb;
            if (HtmlText::parseColor(*c, rgb)) f.color = rgb;
        }
        if (const String* s = tag.attr(u"size")) {
            String v = trim(*s);
            double num;
            if (!v.empty() && parseNumber(v, num)) {
                double size = (v[0] == u'+' || v[0] == u'-') ? f.size.value_or(12) + num : num;
                if (size > 0) f.size = std::min(size, kMaxFontSize);
            }
        }
        if (const String* face = tag.attr(u"face")) {
            String v = trim(*face);
            if (!v.empty()) f.font = v;
        }
        if (const String* ls = tag.attr(u"letterspacing")) {
            double num;
            if (parseNumber(trim(*ls), num)) f.letterSpacing = num;
        }
    } else if (n == u"a") {
        const String* href = tag.attr(u"href");
        f.url = href ? *href : String();
        const String* target = tag.attr(u"target");
        f.target = target ? *target : String();
    } else if (n == u"p") {
        if (const String* a = tag.attr(u"align")) {
            String v = lower(trim(*a));
            if (v == TextFormatAlign::LEFT || v == TextFormatAlign::CENTER || v == TextFormatAlign::RIGHT ||
                v == TextFormatAlign::JUSTIFY)
                f.align = v;
        }
    } else if (n == u"textformat") {
        double num;
        if (const String* v = tag.attr(u"leftmargin"); v && parseNumber(trim(*v), num)) f.leftMargin = num;
        if (const String* v = tag.attr(u"rightmargin"); v && parseNumber(trim(*v), num)) f.rightMargin = num;
        if (const String* v = tag.attr(u"indent"); v && parseNumber(trim(*v), num)) f.indent = num;
        if (const String* v = tag.attr(u"leading"); v && parseNumber(trim(*v), num)) f.leading = num;
    }
}

bool isContainerTag(StringView n) {
    return n == u"b" || n == u"i" || n == u"u" || n == u"font" || n == u"a" || n == u"p" || n == u"span" ||
           n == u"textformat";
}

}  // namespace

bool HtmlText::parseColor(StringView value, uint32_t& out) {
    String v = trim(value);
    if (v.empty() || v[0] != u'#') return false;
    uint32_t n = 0;
    size_t digits = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        int d = hexValue(v[i]);
        if (d < 0) break;
        n = (n << 4) | static_cast<uint32_t>(d);
        ++digits;
    }
    if (!digits) return false;
    out = n & 0xFFFFFF;
    return true;
}

FormattedText HtmlText::parse(StringView html, const TextFormat& base) {
    Builder b(base);
    struct Frame {
        String name;
        TextFormat before;
    };
    std::vector<Frame> stack;
    TagReader tags(html);
    size_t i = 0;
    size_t textStart = 0;
    auto flushRawText = [&](size_t upTo) {
        if (upTo > textStart) b.text(decodeEntities(html.substr(textStart, upTo - textStart)));
    };
    while (i < html.size()) {
        if (html[i] != u'<') {
            ++i;
            continue;
        }
        Tag tag;
        size_t next = tags.read(i, tag);
        if (!next) {
            ++i;  // not mark-up: the '<' stays text
            continue;
        }
        flushRawText(i);
        i = textStart = next;
        if (tag.name.empty()) continue;  // comment or declaration
        if (tag.name == u"br") {
            b.lineBreak();
            continue;
        }
        if (!isContainerTag(tag.name)) continue;  // unknown: dropped, its text kept
        if (tag.closing) {
            if (tag.name == u"p") b.paragraphEnd();
            for (size_t k = stack.size(); k-- > 0;) {
                if (stack[k].name == tag.name) {
                    b.setFormat(stack[k].before);
                    stack.resize(k);
                    break;
                }
            }
            continue;
        }
        if (tag.name == u"p") b.paragraphStart();
        TextFormat next_format = b.format();
        applyOpeningTag(tag, next_format);
        if (tag.selfClosing) {
            if (tag.name == u"p") b.paragraphEnd();
            continue;
        }
        stack.push_back({tag.name, b.format()});
        b.setFormat(next_format);
    }
    flushRawText(html.size());
    return b.finish();
}

String HtmlText::plainText(StringView html) { return parse(html, TextFormat::fieldDefaults()).text(); }

String HtmlText::escape(StringView text) {
    String out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

namespace {

String colorText(uint32_t rgb) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    String s = u"#";
    for (int shift = 20; shift >= 0; shift -= 4) s.push_back(digits[(rgb >> shift) & 0xF]);
    return s;
}

void openRun(String& out, const TextFormat& f) {
    out += u"<font face=\"" + HtmlText::escape(*f.font) + u"\" size=\"" + Number::toString(*f.size) +
           u"\" color=\"" + colorText(*f.color) + u"\" letterspacing=\"" + Number::toString(*f.letterSpacing) +
           u"\">";
    if (!f.url->empty()) {
        out += u"<a href=\"" + HtmlText::escape(*f.url) + u"\"";
        if (!f.target->empty()) out += u" target=\"" + HtmlText::escape(*f.target) + u"\"";
        out += u">";
    }
    if (*f.bold) out += u"<b>";
    if (*f.italic) out += u"<i>";
    if (*f.underline) out += u"<u>";
}

void closeRun(String& out, const TextFormat& f) {
    if (*f.underline) out += u"</u>";
    if (*f.italic) out += u"</i>";
    if (*f.bold) out += u"</b>";
    if (!f.url->empty()) out += u"</a>";
    out += u"</font>";
}

}  // namespace

String HtmlText::toHtml(const FormattedText& ft, const TextFormat& emptyFormat) {
    const TextFormat defaults = emptyFormat.resolved();
    const String& text = ft.text();
    String out;
    out.reserve(text.size() + ft.runCount() * 80 + 32);
    for (const FormattedText::Paragraph& p : ft.paragraphs()) {
        size_t probe = p.start < ft.length() ? p.start : (p.start > 0 ? p.start - 1 : 0);
        TextFormat pf = ft.formatAt(probe, defaults);
        bool block = *pf.leftMargin != 0 || *pf.rightMargin != 0 || *pf.indent != 0 || *pf.leading != 0;
        if (block) {
            out += u"<textformat leftmargin=\"" + Number::toString(*pf.leftMargin) + u"\" rightmargin=\"" +
                   Number::toString(*pf.rightMargin) + u"\" indent=\"" + Number::toString(*pf.indent) +
                   u"\" leading=\"" + Number::toString(*pf.leading) + u"\">";
        }
        out += u"<p align=\"" + *pf.align + u"\">";
        if (p.start == p.end) {
            openRun(out, pf);
            closeRun(out, pf);
        } else {
            for (size_t r = ft.runIndexAt(p.start); r < ft.runCount() && ft.run(r).start < p.end; ++r) {
                const FormattedText::RunView run = ft.run(r);
                size_t a = std::max(run.start, p.start);
                size_t b = std::min(run.end, p.end);
                openRun(out, run.format);
                out += escape(StringView(text).substr(a, b - a));
                closeRun(out, run.format);
            }
        }
        out += u"</p>";
        if (block) out += u"</textformat>";
    }
    return out;
}

}  // namespace platform
