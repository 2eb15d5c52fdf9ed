#pragma once
// One placeholder of an atlas whose sheet is still to come: the sub-texture record, the
// placeholder's bitmap data (the one the atlas's image cache holds, which every bitmap showing
// the image shares), the bounds it was fitted to and its effective factor (the lookup's factor
// times the atlas scale). The sheet's loader redraws the picture into that bitmap data in place.
#include <memory>
#include <optional>

#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/guiModule/textures/SubTextureDescriptor.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/display/BitmapData.hpp"

namespace pimora {

class BMDUpdater : public IDestroyable {
public:
    static const platform::ClassInfo& staticClassInfo();

    static std::shared_ptr<BMDUpdater> create(const SubTextureDescriptor& std, platform::BitmapDataPtr bmd,
                                              double scaling, const std::optional<Bounds>& bounds);

    SubTextureDescriptor std;
    platform::BitmapDataPtr bmd;
    std::optional<Bounds> bounds;
    double scaling = 1;

    // Drops the bitmap data and the bounds.
    void destroy() override;
};

using BMDUpdaterPtr = std::shared_ptr<BMDUpdater>;

}  // namespace pimora
