#pragma once
// The registry of named sprite atlases and the lookup front of the element layer and the app.
// Lookups return a new bitmap each time over the atlas's cached bitmap data, which every lookup
// with the same key shares. In every operation a factor of NO_VALUE means the scaling factor, a
// padding of NO_VALUE the settings' default atlas padding, and the empty atlas name the default
// atlas. The first atlas created becomes the default, and so does the next one created after
// the default atlas was deleted. When the named atlas does not exist and the GUI module holds an
// assets integrator, image lookups fall back to the integrator's bitmaps.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/assetManagment/BitmapAtlas.hpp"
#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/textures/BitmapDataDesc.hpp"
#include "pimora/guiModule/textures/TextureDesc.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class GuiBitmap;

class AssetsManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    AssetsManager() = delete;

    // The SDK's marker for "no value given" in factors and paddings.
    static constexpr uint32_t NO_VALUE = 4294967295u;

    // Multiplies the factor of every lookup an atlas serves.
    // Fixed storage of the process state, reset in place.
    struct Fields {
        double IMAGE_AUTO_MULTIPLIER = 1;
    };
    static inline platform::ProcessFields<Fields> s_fields;

    static inline double& IMAGE_AUTO_MULTIPLIER = s_fields->IMAGE_AUTO_MULTIPLIER;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::map<platform::String, BitmapAtlasPtr, std::less<>> s_atlases;
        platform::String s_defaultAtlasName;
        std::shared_ptr<BitmapAtlas::TextureMapper> s_nameMap = std::make_shared<BitmapAtlas::TextureMapper>();
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();

    // Builds and registers an atlas (replacing, without destroying, one of the same name).
    // Refuses, through the logger's exception: an empty name, neither a bitmap nor a URL, no XML.
    static BitmapAtlasPtr createSpriteAtlas(const platform::String& name, const platform::BitmapPtr& spriteBitmap,
                                            const platform::XmlElement& spriteXML, bool setAsDefault = false,
                                            const std::optional<platform::String>& bitmapURL = std::nullopt);
    // Destroys and removes the atlas; nothing when there is none. The default name stays.
    static void deleteSpriteAtlas(const platform::String& name);
    static BitmapAtlasPtr getBitmapAtlas(const platform::String& name);
    // The atlas that last registered the sub-texture name, or null.
    static BitmapAtlasPtr getBitmapAtlasByTexture(const platform::String& textureName);
    // getImg of the name in the atlas that last registered it; null when none has it.
    static platform::BitmapPtr getBitmapByName(const platform::String& textureName);
    // Makes a registered atlas the default (a warning and no change for an unknown name).
    static void setDefaultAtlasName(const platform::String& name);
    static const platform::String& defaultAtlasName() { return statics().s_defaultAtlasName; }
    // Every atlas releases its images marked for disposal, then the element registry is purged.
    static void purge();

    // A new bitmap of the named image over the atlas's cached bitmap data, or null. Raises the
    // module's not-initialised error before the start-up, and the atlas's plain error for a
    // name the atlas lacks. No atlas of the name and nothing in the assets integrator: the
    // fatal line "Cant locate image with id '...' in AssetsIntegrator and in atlas named '...'"
    // and null.
    static platform::BitmapPtr getImg(const platform::String& name, const platform::String& atlasName = {},
                                      double scalingFactor = NO_VALUE, bool autoDispose = false,
                                      uint32_t xPadding = NO_VALUE, uint32_t yPadding = NO_VALUE,
                                      const std::optional<Bounds>& bounds = std::nullopt);
    // A bitmap element of the image (asking with autoDispose on), or null, silently, when the
    // atlas lacks it.
    static std::shared_ptr<GuiBitmap> getGuiImg(const platform::String& name, const platform::String& atlasName = {},
                                                double scalingFactor = NO_VALUE, bool autoDispose = false,
                                                uint32_t xPadding = NO_VALUE, uint32_t yPadding = NO_VALUE,
                                                const std::optional<Bounds>& bounds = std::nullopt);
    // Whether the atlas (the default one for "") holds the name; false without such an atlas.
    static bool hasBitmap(const platform::String& name, const platform::String& atlasName = {});
    // The built-in picture of that name, rasterised and scaled by the factor; not cached. The
    // logger's exception when there is no such picture.
    static platform::BitmapPtr getImgFromLibrary(const platform::String& exportName, double scalingFactor = NO_VALUE);

    // The frames of every sub-texture whose name starts with the prefix; none (and a fatal
    // line) when the atlas does not exist.
    static std::optional<std::vector<platform::BitmapDataPtr>> getAnimationSequence(
        const platform::String& prefix, const platform::String& atlasName = {}, bool autoDispose = true,
        double scalingFactor = NO_VALUE);
    static std::optional<std::vector<BitmapDataDesc>> getAnimationSequenceDesc(const platform::String& prefix,
                                                                               const platform::String& atlasName = {},
                                                                               bool autoDispose = true,
                                                                               double scalingFactor = NO_VALUE);
    static std::optional<std::vector<TextureDesc>> getTextureSequence(const platform::String& prefix,
                                                                      const platform::String& atlasName = {},
                                                                      bool autoDispose = true,
                                                                      double scalingFactor = NO_VALUE);

    // Both scales of the object := IMAGE_AUTO_MULTIPLIER x the factor.
    static void setAssetToCorrectSize(platform::DisplayObject& displayObject, double scalingFactor = NO_VALUE);
    // The object rasterised and scaled by the scaling factor.
    static platform::BitmapPtr getResizedBitmap(platform::DisplayObject& displayObject);

private:
    static double resolveFactor(double scalingFactor);
    static const platform::String& resolveAtlasName(const platform::String& atlasName);
    static BitmapAtlasPtr sequenceAtlas(const platform::String& atlasName);
};

}  // namespace pimora
