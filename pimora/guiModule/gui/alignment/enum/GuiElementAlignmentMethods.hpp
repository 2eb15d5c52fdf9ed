#pragma once
// The alignment texts that align and anchor of GuiElement take. align reads the words in the
// text by substring, so any text holding them works; anchor accepts only these 31 texts.
#include <array>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class GuiElementAlignmentMethods {
public:
    static const platform::ClassInfo& staticClassInfo();
    GuiElementAlignmentMethods() = delete;

    static constexpr const char16_t* STAGE_TOP_LEFT = u"GuiElementAlignmentMethods.STAGE_TOP_LEFT";
    static constexpr const char16_t* STAGE_TOP_RIGHT = u"GuiElementAlignmentMethods.STAGE_TOP_RIGHT";
    static constexpr const char16_t* STAGE_TOP_CENTER = u"GuiElementAlignmentMethods.STAGE_TOP_CENTER";
    static constexpr const char16_t* STAGE_MIDDLE_LEFT = u"GuiElementAlignmentMethods.STAGE_MIDDLE_LEFT";
    static constexpr const char16_t* STAGE_MIDDLE_RIGHT = u"GuiElementAlignmentMethods.STAGE_MIDDLE_RIGHT";
    static constexpr const char16_t* STAGE_MIDDLE_CENTER = u"GuiElementAlignmentMethods.STAGE_MIDDLE_CENTER";
    static constexpr const char16_t* STAGE_BOTTOM_LEFT = u"GuiElementAlignmentMethods.STAGE_BOTTOM_LEFT";
    static constexpr const char16_t* STAGE_BOTTOM_RIGHT = u"GuiElementAlignmentMethods.STAGE_BOTTOM_RIGHT";
    static constexpr const char16_t* STAGE_BOTTOM_CENTER = u"GuiElementAlignmentMethods.STAGE_BOTTOM_CENTER";
    static constexpr const char16_t* STAGE_X_LEFT = u"GuiElementAlignmentMethods.STAGE_X_LEFT";
    static constexpr const char16_t* STAGE_X_CENTER = u"GuiElementAlignmentMethods.STAGE_X_CENTER";
    static constexpr const char16_t* STAGE_X_RIGHT = u"GuiElementAlignmentMethods.STAGE_X_RIGHT";
    static constexpr const char16_t* STAGE_Y_TOP = u"GuiElementAlignmentMethods.STAGE_Y_TOP";
    static constexpr const char16_t* STAGE_Y_MIDDLE = u"GuiElementAlignmentMethods.STAGE_Y_MIDDLE";
    static constexpr const char16_t* STAGE_Y_BOTTOM = u"GuiElementAlignmentMethods.STAGE_Y_BOTTOM";
    static constexpr const char16_t* PARENT_TOP_LEFT = u"GuiElementAlignmentMethods.PARENT_TOP_LEFT";
    static constexpr const char16_t* PARENT_TOP_RIGHT = u"GuiElementAlignmentMethods.PARENT_TOP_RIGHT";
    static constexpr const char16_t* PARENT_TOP_CENTER = u"GuiElementAlignmentMethods.PARENT_TOP_CENTER";
    static constexpr const char16_t* PARENT_MIDDLE_LEFT = u"GuiElementAlignmentMethods.PARENT_MIDDLE_LEFT";
    static constexpr const char16_t* PARENT_MIDDLE_RIGHT = u"GuiElementAlignmentMethods.PARENT_MIDDLE_RIGHT";
    static constexpr const char16_t* PARENT_MIDDLE_CENTER = u"GuiElementAlignmentMethods.PARENT_MIDDLE_CENTER";
    static constexpr const char16_t* PARENT_BOTTOM_LEFT = u"GuiElementAlignmentMethods.PARENT_BOTTOM_LEFT";
    static constexpr const char16_t* PARENT_BOTTOM_RIGHT = u"GuiElementAlignmentMethods.PARENT_BOTTOM_RIGHT";
    static constexpr const char16_t* PARENT_BOTTOM_CENTER = u"GuiElementAlignmentMethods.PARENT_BOTTOM_CENTER";
    static constexpr const char16_t* PARENT_X_LEFT = u"GuiElementAlignmentMethods.PARENT_X_LEFT";
    static constexpr const char16_t* PARENT_X_CENTER = u"GuiElementAlignmentMethods.PARENT_X_CENTER";
    static constexpr const char16_t* PARENT_X_RIGHT = u"GuiElementAlignmentMethods.PARENT_X_RIGHT";
    static constexpr const char16_t* PARENT_Y_TOP = u"GuiElementAlignmentMethods.PARENT_Y_TOP";
    static constexpr const char16_t* PARENT_Y_MIDDLE = u"GuiElementAlignmentMethods.PARENT_Y_MIDDLE";
    static constexpr const char16_t* PARENT_Y_BOTTOM = u"GuiElementAlignmentMethods.PARENT_Y_BOTTOM";
    static constexpr const char16_t* NONE = u"NONE";

    // The 31 legal values.
    static const std::array<const char16_t*, 31>& values();
    // True when val equals one of the 31 texts exactly (case included).
    static bool validate(platform::StringView val);

    // Where an element of `size` goes across a container `extent` long, by the words of an
    // alignment text: LEFT 0, RIGHT extent - size, CENTER half of that (TOP, BOTTOM and MIDDLE
    // vertically); none when the text names no place on that axis.
    static std::optional<double> horizontalPlace(platform::StringView value, double extent, double size);
    static std::optional<double> verticalPlace(platform::StringView value, double extent, double size);
};

}  // namespace pimora
