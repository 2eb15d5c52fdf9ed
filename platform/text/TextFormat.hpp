#pragma once
// Character and paragraph formatting of text. Every member may be unset: a format read from a
// range leaves unset what differs across the range, and applying a format changes only what
// it sets. Sizes, margins, indent, leading and letter spacing are pixels.
#include <cstdint>
#include <optional>

#include "platform/core/String.hpp"

namespace platform {

namespace TextFormatAlign {
inline constexpr char16_t LEFT[] = u"left";
inline constexpr char16_t CENTER[] = u"center";
inline constexpr char16_t RIGHT[] = u"right";
inline constexpr char16_t JUSTIFY[] = u"justify";
}  // namespace TextFormatAlign

class TextFormat {
public:
    TextFormat() = default;
    // The runtime's constructor order; unset arguments stay unset.
    explicit TextFormat(std::optional<String> font, std::optional<double> size = {},
                        std::optional<uint32_t> color = {}, std::optional<bool> bold = {},
                        std::optional<bool> italic = {}, std::optional<bool> underline = {},
                        std::optional<String> url = {}, std::optional<String> target = {},
                        std::optional<String> align = {}, std::optional<double> leftMargin = {},
                        std::optional<double> rightMargin = {}, std::optional<double> indent = {},
                        std::optional<double> leading = {});

    // Character members.
    std::optional<String> font;
    std::optional<double> size;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<String> url;
    std::optional<String> target;
    std::optional<double> letterSpacing;
    // Paragraph members: they apply to whole paragraphs.
    std::optional<String> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;

    // A text field's initial default: Times New Roman 12, black, left, everything else off/0.
    static TextFormat fieldDefaults();

    // Copies every member that other sets.
    void mergeFrom(const TextFormat& other);
    // Keeps only the members that equal other's (unsets the rest): the format of a range.
    void intersectWith(const TextFormat& other);
    // Copies only the character members or only the paragraph members that other sets.
    void mergeCharacterFrom(const TextFormat& other);
    void mergeParagraphFrom(const TextFormat& other);
    bool hasParagraphMembers() const;
    // Every member set (missing ones taken from fieldDefaults()).
    TextFormat resolved() const;

    bool operator==(const TextFormat& other) const = default;
    bool sameCharacter(const TextFormat& other) const;
    bool sameParagraph(const TextFormat& other) const;
};

}  // namespace platform
