#pragma once
// One frame of an atlas sequence for the GPU layer: the image name and its cached texture.
#include "platform/core/String.hpp"
#include "platform/gpu/Texture.hpp"

namespace pimora {

class TextureDesc {
public:
    TextureDesc(platform::gpu::TexturePtr texture, platform::String name)
        : data(std::move(name)), texture(std::move(texture)) {}

    platform::String data;
    platform::gpu::TexturePtr texture;
};

}  // namespace pimora
