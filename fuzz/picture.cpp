// Picture decoding on arbitrary bytes: a picture or a refusal, never a crash; what decodes
// survives a PNG round trip with its size and pixels.
#include <cstdint>
#include <cstdlib>

#include "platform/display/BitmapData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::String error;
    auto bd = platform::BitmapData::decode(data, size, &error);
    if (!bd) return 0;
    auto again = platform::BitmapData::decode(bd->encodePNG(), &error);
    if (!again || again->width() != bd->width() || again->height() != bd->height()) std::abort();
    for (int y = 0; y < bd->height(); y += 7)
        for (int x = 0; x < bd->width(); x += 7)
            if (bd->getPixel32(x, y) != again->getPixel32(x, y) && (bd->getPixel32(x, y) >> 24) == 0xFF)
                std::abort();  // opaque pixels must come back exactly
    return 0;
}
