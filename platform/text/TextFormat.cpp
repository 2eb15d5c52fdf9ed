/*
 * Combines, compares and completes text formats whose members may each be unset. Three small
 * templates hold the rule for a single member: overwrite it when the source has one, drop it when
 * the two sides differ, or fill it when it is missing. The methods run one of these rules over the
 * character members, the paragraph members or both. A member added to the class therefore also has
 * to go into the matching merge, intersect, resolve and compare lists.
 */
#include "platform/text/TextFormat.hpp"

namespace platform {

namespace {

// The test is for presence, not truth: a source bold of false or a size of 0 still overwrites, and
// an unset source leaves the target alone.
template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
    if (from) into = from;
}

// Set against unset counts as different. Once dropped, a member cannot come back through later
// calls, so folding sizes 12, 14, 12 ends unset.
template <class T>
void keepEqual(std::optional<T>& mine, const std::optional<T>& other) {
    if (mine != other) mine.reset();
}

template <class T>
void fill(std::optional<T>& into, const std::optional<T>& from) {
    if (!into) into = from;
}

}  // namespace

// letterSpacing has no parameter here, so it starts unset and must be assigned afterwards.
TextFormat::TextFormat(std::optional<String> font_, std::optional<double> size_, std::optional<uint32_t> color_,
                       std::optional<bool> bold_, std::optional<bool> italic_, std::optional<bool> underline_,
                       std::optional<String> url_, std::optional<String> target_, std::optional<String> align_,
                       std::optional<double> leftMargin_, std::optional<double> rightMargin_,
                       std::optional<double> indent_, std::optional<double> leading_)
    : font(std::move(font_)), size(size_), color(color_), bold(bold_), italic(italic_), underline(underline_),
      url(std::move(url_)), target(std::move(target_)), align(std::move(align_)), leftMargin(leftMargin_),
      rightMargin(rightMargin_), indent(indent_), leading(leading_) {}

TextFormat TextFormat::fieldDefaults() {
    TextFormat f;
    f.font = String(u"Times New Roman");
    f.size = 12;
    f.color = 0;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.url = String();
    f.target = String();
    f.letterSpacing = 0;
    f.align = String(TextFormatAlign::LEFT);
    f.leftMargin = 0;
    f.rightMargin = 0;
    f.indent = 0;
    f.leading = 0;
    return f;
}

void TextFormat::mergeCharacterFrom(const TextFormat& o) {
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(url, o.url);
    take(target, o.target);
    take(letterSpacing, o.letterSpacing);
}

void TextFormat::mergeParagraphFrom(const TextFormat& o) {
    take(align, o.align);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
    take(leading, o.leading);
}

void TextFormat::mergeFrom(const TextFormat& o) {
    mergeCharacterFrom(o);
    mergeParagraphFrom(o);
}

// True for a member that is set at all, so a leftMargin of 0 counts.
bool TextFormat::hasParagraphMembers() const {
    return align || leftMargin || rightMargin || indent || leading;
}

void TextFormat::intersectWith(const TextFormat& o) {
    keepEqual(font, o.font);
    keepEqual(size, o.size);
    keepEqual(color, o.color);
    keepEqual(bold, o.bold);
    keepEqual(italic, o.italic);
    keepEqual(underline, o.underline);
    keepEqual(url, o.url);
    keepEqual(target, o.target);
    keepEqual(letterSpacing, o.letterSpacing);
    keepEqual(align, o.align);
    keepEqual(leftMargin, o.leftMargin);
    keepEqual(rightMargin, o.rightMargin);
    keepEqual(indent, o.indent);
    keepEqual(leading, o.leading);
}

// Works on a copy, so the format itself keeps its unset members. The defaults are built once, on
// the first call.
TextFormat TextFormat::resolved() const {
    TextFormat r = *this;
    static const TextFormat d = fieldDefaults();
    fill(r.font, d.font);
    fill(r.size, d.size);
    fill(r.color, d.color);
    fill(r.bold, d.bold);
    fill(r.italic, d.italic);
    fill(r.underline, d.underline);
    fill(r.url, d.url);
    fill(r.target, d.target);
    fill(r.letterSpacing, d.letterSpacing);
    fill(r.align, d.align);
    fill(r.leftMargin, d.leftMargin);
    fill(r.rightMargin, d.rightMargin);
    fill(r.indent, d.indent);
    fill(r.leading, d.leading);
    return r;
}

// An unset member equals only another unset one: unset bold and bold false differ here, though
// both resolve to false.
bool TextFormat::sameCharacter(const TextFormat& o) const {
    return font == o.font && size == o.size && color == o.color && bold == o.bold && italic == o.italic &&
           underline == o.underline && url == o.url && target == o.target && letterSpacing == o.letterSpacing;
}

bool TextFormat::sameParagraph(const TextFormat& o) const {
    return align == o.align && leftMargin == o.leftMargin && rightMargin == o.rightMargin && indent == o.indent &&
           leading == o.leading;
}

}  // namespace platform
