#pragma once
// How both animation sheets find their frames: the checks of the prefix and of the result, and
// the atlas sequences of a prefix. Desc is the atlas's record of one frame (its picture or
// texture with the image's name in `data`); `lookup` (prefix, atlas name, factor) answers an
// atlas's sequence, none for an atlas that does not exist.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class SheetFrames {
public:
    SheetFrames() = delete;

    // "prefix's length must be provided and length must be longer than 0" for an empty prefix
    // without a frame list (through the GUI logger, at `where`).
    static void checkPrefix(const platform::String& prefix, bool hasFrames, const platform::String& where) {
        if (prefix.empty() && !hasFrames)
            GuiModuleStatus::logger()->exception(u"prefix's length must be provided and length must be longer than 0",
                                                 where);
    }
    // "no bitmaps were found with prefix '...'" when there are none.
    static void checkFound(const platform::String& prefix, bool found, const platform::String& where) {
        if (!found) GuiModuleStatus::logger()->exception(u"no bitmaps were found with prefix '" + prefix + u"'", where);
    }

    // A sheet's frames before it is made: the list handed in (`owned`: the sheet alone was
    // given it) or else the atlas frames of the prefix, and the scaling factor (`unset`: the
    // module's).
    template <class Frame>
    struct Found {
        std::shared_ptr<std::vector<Frame>> frames;
        double scalingFactor;
        bool owned;
    };
    // The frames of a sheet of class `where` (its qualified name; `warnAs` names it in the missing
    // atlas warning); `frameOf` takes a Desc's frame. Raises the prefix and no-bitmaps errors.
    template <class Desc, class Frame, class Lookup, class FrameOf>
    static Found<Frame> find(const platform::String& prefix,
                             const std::optional<std::vector<platform::String>>& atlasNames,
                             const std::shared_ptr<std::vector<Frame>>& bitmapSequence, double scalingFactor,
                             double unset, Lookup lookup, FrameOf frameOf, const platform::String& where,
                             const platform::String& warnAs) {
        checkPrefix(prefix, static_cast<bool>(bitmapSequence), where);
        const double factor = scalingFactor == unset ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
        Found<Frame> found{bitmapSequence, factor, static_cast<bool>(bitmapSequence)};
        if (!bitmapSequence) {
            auto inAtlas = [&](const platform::String& p, const platform::String& atlas) { return lookup(p, atlas, factor); };
            found.frames = std::make_shared<std::vector<Frame>>();
            for (auto& d : gather<Desc>(prefix, atlasNames, inAtlas, warnAs)) found.frames->push_back(frameOf(std::move(d)));
        }
        checkFound(prefix, found.frames && !found.frames->empty(), where);
        return found;
    }

    // Without atlas names the default atlas's sequence. Otherwise the first atlas's, then each
    // further one's appended, sorted by image name when one of them added frames; a missing
    // atlas is a warning (logged as `warnAs`) and adds nothing.
    template <class Desc, class Lookup>
    static std::vector<Desc> gather(const platform::String& prefix,
                                    const std::optional<std::vector<platform::String>>& atlasNames, Lookup lookup,
                                    const platform::String& warnAs) {
        std::vector<Desc> descs;
        if (!atlasNames || atlasNames->empty()) {
            if (auto seq = lookup(prefix, platform::String())) descs = std::move(*seq);
            return descs;
        }
        bool resort = false;
        for (size_t i = 0; i < atlasNames->size(); ++i) {
            const platform::String& atlas = (*atlasNames)[i];
            auto seq = lookup(prefix, atlas);
            if (!seq) {
                GuiModuleStatus::logger()->warn(u"Sprite atlas with name \"" + atlas +
                                                    u"\" does not contain assets with prefix \"" + prefix + u"\"",
                                                warnAs);
                continue;
            }
            if (i > 0 && !seq->empty()) resort = true;
            descs.insert(descs.end(), seq->begin(), seq->end());
        }
        if (resort) std::stable_sort(descs.begin(), descs.end(), [](const Desc& a, const Desc& b) { return a.data < b.data; });
        return descs;
    }
};

}  // namespace pimora
