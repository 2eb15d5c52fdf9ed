#pragma once
// One sub-texture of a sprite atlas: its rectangle on the sheet and, for a trimmed picture,
// the full frame it was cut from (the picture sits at (-frameX, -frameY) inside the frame).
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"

namespace pimora {

class SubTextureDescriptor {
public:
    static const platform::ClassInfo& staticClassInfo();

    SubTextureDescriptor() = default;
    // From an atlas child's attributes: absent ones read as 0 (the name as ""), integers drop
    // any fraction, anything that is not a number reads as 0.
    static SubTextureDescriptor fromXml(const platform::XmlElement& element);

    platform::String Name;
    int32_t xx = 0;
    int32_t yy = 0;
    int32_t wdt = 0;
    int32_t hgt = 0;
    int32_t frameX = 0;
    int32_t frameY = 0;
    double frameWidth = 0;
    double frameHeight = 0;

    // A frame size was given.
    bool trimmed() const { return frameWidth != 0 || frameHeight != 0; }
    // "{x:1,y:2,w:3,h:4,fx:0,fy:0,fw:0,fh:0}", part of the atlas's cache keys.
    platform::String toString() const;
};

}  // namespace pimora
