/*
 * Turns alignment texts into coordinates and checks texts against a fixed list. Each axis searches
 * for its own three words, so one text such as STAGE_TOP_RIGHT answers for both axes. The STAGE or
 * PARENT part plays no role in the arithmetic: the caller chooses the container and passes its
 * extent.
 */
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"

namespace pimora {

const platform::ClassInfo& GuiElementAlignmentMethods::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.alignment.enum::GuiElementAlignmentMethods");
    return info;
}

const std::array<const char16_t*, 31>& GuiElementAlignmentMethods::values() {
    // The size is written here and in the header. Raising it without adding a text would leave
    // null pointers at the end, which validate would then compare with.
    static const std::array<const char16_t*, 31> all = {
        STAGE_TOP_LEFT,
        STAGE_TOP_RIGHT,
        STAGE_TOP_CENTER,
        STAGE_MIDDLE_LEFT,
        STAGE_MIDDLE_RIGHT,
        STAGE_MIDDLE_CENTER,
        STAGE_BOTTOM_LEFT,
        STAGE_BOTTOM_RIGHT,
        STAGE_BOTTOM_CENTER,
        STAGE_X_LEFT,
        STAGE_X_CENTER,
        STAGE_X_RIGHT,
        STAGE_Y_TOP,
        STAGE_Y_MIDDLE,
        STAGE_Y_BOTTOM,
        PARENT_TOP_LEFT,
        PARENT_TOP_RIGHT,
        PARENT_TOP_CENTER,
        PARENT_MIDDLE_LEFT,
        PARENT_MIDDLE_RIGHT,
        PARENT_MIDDLE_CENTER,
        PARENT_BOTTOM_LEFT,
        PARENT_BOTTOM_RIGHT,
        PARENT_BOTTOM_CENTER,
        PARENT_X_LEFT,
        PARENT_X_CENTER,
        PARENT_X_RIGHT,
        PARENT_Y_TOP,
        PARENT_Y_MIDDLE,
        PARENT_Y_BOTTOM,
        NONE,
    };
    return all;
}

namespace {
// The first word found wins, in the order start, end, centre. With extent 800 and size 200 the end
// gives 600 and the centre 300; size 1000 gives -200 and -100, as nothing is clamped. An empty
// result must stay distinct from 0, which is a real place.
std::optional<double> place(platform::StringView value, const char16_t* start, const char16_t* end,
                            const char16_t* centre, double extent, double size) {
    if (platform::contains(value, start)) return 0;
    if (platform::contains(value, end)) return extent - size;
    if (platform::contains(value, centre)) return (extent - size) * 0.5;
    return std::nullopt;
}
}  // namespace

std::optional<double> GuiElementAlignmentMethods::horizontalPlace(platform::StringView value, double extent,
                                                                  double size) {
    return place(value, u"LEFT", u"RIGHT", u"CENTER", extent, size);
}

std::optional<double> GuiElementAlignmentMethods::verticalPlace(platform::StringView value, double extent, double size) {
    return place(value, u"TOP", u"BOTTOM", u"MIDDLE", extent, size);
}

bool GuiElementAlignmentMethods::validate(platform::StringView val) {
    // Stricter than the place methods: a bare LEFT gets a horizontal place but is refused here.
    for (const char16_t* v : values())
        if (val == v) return true;
    return false;
}

}  // namespace pimora
