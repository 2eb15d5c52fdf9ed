// The HTML subset on arbitrary bytes: parsing never throws or crashes, the runs cover the
// text exactly, the normalised form parses back to the same content, and a text field laid
// out from it answers index questions inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/text/FormattedText.hpp"
#include "platform/text/HtmlText.hpp"
#include "platform/text/TextLayout.hpp"

using namespace platform;

namespace {

std::string_view g_input;

// Says why, then the input (escaped, so it can be pasted into a seed file or a test).
[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "html fuzz: %s\ninput: \"", why);
    for (unsigned char c : g_input.substr(0, 4000)) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

void checkRuns(const FormattedText& ft) {
    size_t at = 0;
    for (const auto& r : ft.runs()) {
        if (r.start != at || r.end <= r.start) fail("runs leave a gap or overlap");
        if (!r.format.font || !r.format.size || !r.format.color || !r.format.align) fail("a run format is unresolved");
        at = r.end;
    }
    if (at != ft.length()) fail("runs do not cover the text");
    for (char16_t c : ft.text())
        if (c == u'\n') fail("a raw newline was kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_input = std::string_view(reinterpret_cast<const char*>(data), size);
    const String html = fromUtf8(g_input);
    TextFormat base = TextFormat::fieldDefaults();
    base.font = String(u"Scada");
    base.size = 14;
    FormattedText ft = HtmlText::parse(html, base);
    checkRuns(ft);
    const String normal = HtmlText::toHtml(ft, base);
    FormattedText again = HtmlText::parse(normal, base);
    if (!(again == ft)) fail("the normalised form does not parse back to the same content");
    if (HtmlText::toHtml(again, base) != normal) fail("the normalised form is not stable");

    // Layout only for small inputs: the parser is what is under test.
    if (ft.length() <= 256) {
        TextLayout layout;
        TextLayout::Options o;
        o.availableWidth = 120;
        o.wordWrap = (size & 1) != 0;
        layout.update(ft, base, o);
        size_t covered = 0;
        for (const auto& l : layout.lines()) covered += l.length;
        if (covered != ft.length()) fail("lines do not cover the text");
        for (size_t i = 0; i <= ft.length(); ++i) {
            if (layout.nextCaretIndex(i) < std::min(i + 1, ft.length())) fail("the caret does not move forward");
            long line = layout.lineIndexOfChar(i);
            if (i < ft.length() ? line < 0 : line != -1) fail("a character has no line");
        }
        layout.charIndexAtPoint(30, 10);
        layout.caretIndexAtPoint(500, 500);
    }
    return 0;
}
