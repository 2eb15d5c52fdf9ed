#pragma once
// A GPU texture made from a placeholder of an atlas whose sheet is still to come, waiting to
// receive the picture's pixels once the sheet has arrived: what is needed to find the image
// again (name, record, factor before the atlas scale, dispose mark, bounds) and the texture's
// key in the atlas's texture cache.
#include <optional>

#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/textures/SubTextureDescriptor.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class TextureNameDesc {
public:
    static const platform::ClassInfo& staticClassInfo();

    platform::String name;
    platform::String nameBuilder;
    SubTextureDescriptor r;
    double scalingFactor = 1;
    bool autoDispose = false;
    std::optional<Bounds> bounds;
};

}  // namespace pimora
