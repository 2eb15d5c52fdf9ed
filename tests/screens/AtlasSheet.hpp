#pragma once
// The test's own sprite sheet: solid blocks of known colours at known places, and the atlas
// description of them (one trimmed picture among them).
#include <cstdint>

#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/Bitmap.hpp"

namespace screenstest {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t WALK1 = 0xFF101010;
constexpr uint32_t WALK2 = 0xFF202020;
constexpr uint32_t WALK10 = 0xFF303030;
constexpr uint32_t CLEAR = 0x00000000;

// 64 x 32: red 8x8 at (0,0); green 8x4 at (8,0); blue 6x4 at (16,0), trimmed out of a 10x8
// frame where it sits at (2,3); walk_1, walk_2, walk_10 4x4 each at (0,16), (4,16), (8,16);
// "quad" 8x8 at (32,0) with four coloured quarters (red, green / blue, white).
platform::BitmapPtr makeSheet();
platform::String sheetXml(const platform::String& rootAttributes = {});
platform::XmlElement parseXml(const platform::String& text);

}  // namespace screenstest
