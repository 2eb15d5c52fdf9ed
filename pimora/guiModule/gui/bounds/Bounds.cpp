/*
 * Derives the size of a box from four sides, where NaN marks an open side. Sides come as plain
 * coordinates or are read from display objects lying around the box. Sizes are computed on every
 * call, so moving a side later changes them without repeating the constructor's size check.
 */
#include "pimora/guiModule/gui/bounds/Bounds.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& Bounds::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.bounds::Bounds");
    return info;
}

Bounds::Bounds(double left, double right, double top, double bottom)
    : _left(left), _right(right), _top(top), _bottom(bottom) {
    // A NaN size passes because NaN <= 0 is false, so a box with no sides given can be built and
    // filled in later.
    if (width() <= 0) throw platform::String(u"Bounds width cant be zero or negative!");
    if (height() <= 0) throw platform::String(u"Bounds height cant be zero or negative!");
}

// With left 10, right 200 and the other sides open, the width is 190 and the height is the stage
// height. With one side open on both axes, both sizes are NaN.
double Bounds::width() const {
    if (std::isnan(_left) || std::isnan(_right))
        return (std::isnan(_top) || std::isnan(_bottom)) ? NAN : double(GuiModuleSettings::STAGE_WIDTH);
    return _right - _left;
}

double Bounds::height() const {
    if (std::isnan(_top) || std::isnan(_bottom))
        return (std::isnan(_left) || std::isnan(_right)) ? NAN : double(GuiModuleSettings::STAGE_HEIGHT);
    return _bottom - _top;
}

void Bounds::setLeft(platform::DisplayObject& obj) { _left = GeometricTools::getStageX(obj) + obj.width(); }
void Bounds::setRight(platform::DisplayObject& obj) { _right = GeometricTools::getStageX(obj); }
void Bounds::setTop(platform::DisplayObject& obj) { _top = GeometricTools::getStageY(obj) + obj.height(); }
void Bounds::setBottom(platform::DisplayObject& obj) { _bottom = GeometricTools::getStageY(obj); }

Bounds Bounds::fromBoundingObjects(platform::DisplayObject& top, platform::DisplayObject& bottom,
                                   platform::DisplayObject& left, platform::DisplayObject& right) {
    // The unchecked constructor starts with all sides open, and objects that overlap then give a
    // negative size instead of a throw.
    Bounds b{Unchecked{}};
    b.setTop(top);
    b.setBottom(bottom);
    b.setLeft(left);
    b.setRight(right);
    return b;
}

platform::String Bounds::toString() const {
    using platform::Number;
    return Number::toString(_left) + Number::toString(_right) + Number::toString(_top) + Number::toString(_bottom);
}

}  // namespace pimora
