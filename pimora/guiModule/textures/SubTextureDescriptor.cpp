/*
 * Turns the attributes of one atlas XML element into a descriptor and writes a descriptor out as
 * text. Every numeric field is read through number, and the whole-number ones go on through
 * integer, so bad input is dealt with in one place.
 */
#include "pimora/guiModule/textures/SubTextureDescriptor.hpp"

#include <cmath>

#include "platform/core/Number.hpp"

namespace pimora {

const platform::ClassInfo& SubTextureDescriptor::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.textures::SubTextureDescriptor");
    return info;
}

namespace {
double number(const platform::XmlElement& e, platform::StringView name) {
    const double v = platform::Number::fromString(e.attribute(name));
    // Infinities become 0 as well as NaN.
    return std::isfinite(v) ? v : 0;
}
int32_t integer(const platform::XmlElement& e, platform::StringView name) {
    // "12.7" gives 12 and "-3.7" gives -3.
    return platform::Number::toInt32(number(e, name));
}
}  // namespace

SubTextureDescriptor SubTextureDescriptor::fromXml(const platform::XmlElement& element) {
    SubTextureDescriptor d;
    d.Name = element.attribute(u"name");
    d.xx = integer(element, u"x");
    d.yy = integer(element, u"y");
    d.wdt = integer(element, u"width");
    d.hgt = integer(element, u"height");
    d.frameX = integer(element, u"frameX");
    d.frameY = integer(element, u"frameY");
    d.frameWidth = number(element, u"frameWidth");
    d.frameHeight = number(element, u"frameHeight");
    return d;
}

// Name is left out, so two sub-textures with the same rectangle and frame give the same text.
platform::String SubTextureDescriptor::toString() const {
    using platform::Number;
    return u"{x:" + Number::toString(xx) + u",y:" + Number::toString(yy) + u",w:" + Number::toString(wdt) +
           u",h:" + Number::toString(hgt) + u",fx:" + Number::toString(frameX) + u",fy:" +
           Number::toString(frameY) + u",fw:" + Number::toString(frameWidth) + u",fh:" +
           Number::toString(frameHeight) + u"}";
}

}  // namespace pimora
