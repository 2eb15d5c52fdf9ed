/*
 * Keeps the sprite atlases by name and serves pictures and animation frames from them.
 * createSpriteAtlas registers an atlas and may make it the default; the getters then turn an empty
 * atlas name into the default and NO_VALUE into the configured scaling before asking the atlas. A
 * shared texture map, given to each atlas made here, leads from a texture name to its atlas.
 * getImg can also fall back to the assets integrator, while the sequence getters use atlases
 * alone.
 */
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"

#include "pimora/guiModule/gui/bitmap/AtlasPictures.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/MemoryTracker.hpp"
#include "platform/resources/EmbeddedResources.hpp"

namespace pimora {

const platform::ClassInfo& AssetsManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.assetManagment::AssetsManager");
    return info;
}

// NO_VALUE marks a factor that was not given; the setting is read at each call, so a changed
// setting affects later requests.
double AssetsManager::resolveFactor(double scalingFactor) {
    return scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
}

// Returns a reference to the argument or to the stored default, so the result must not outlive the
// argument, and it follows a later change of the default.
const platform::String& AssetsManager::resolveAtlasName(const platform::String& atlasName) {
    return atlasName.empty() ? statics().s_defaultAtlasName : atlasName;
}

BitmapAtlasPtr AssetsManager::createSpriteAtlas(const platform::String& name, const platform::BitmapPtr& spriteBitmap,
                                                const platform::XmlElement& spriteXML, bool setAsDefault,
                                                const std::optional<platform::String>& bitmapURL) {
    GuiModuleStatus::validateInitialization();
    auto logger = GuiModuleStatus::logger();
    if (name.empty()) logger->exception(u"a name must be given to the sprite sheet in order to use it", u"AssetsManager");
    // One source is enough: a bitmap, or a URL that is not empty.
    if (!spriteBitmap && (!bitmapURL || bitmapURL->empty()))
        logger->exception(u"spriteBitmap and bitmapURL can't both be null", u"AssetsManager");
    if (spriteXML.isNull()) logger->exception(u"spriteXML can't be null", u"AssetsManager");
    if (statics().s_atlases.count(name))
        logger->warn(u"A sprite atlas named '" + name + u"' already exists! overwriting a new one.", u"AssetsManager");
    // With both a bitmap and a URL the bitmap is used.
    BitmapAtlasPtr atlas =
        BitmapAtlas::create(spriteBitmap, spriteXML, statics().s_nameMap, spriteBitmap ? std::nullopt : bitmapURL);
    // Stored before the default is chosen, because setDefaultAtlasName refuses a name that is not
    // in the map.
    statics().s_atlases[name] = atlas;
    // Applies when the current default name has no atlas, as with the first one or after the
    // default was deleted. If a is the default and b is added, a stays unless setAsDefault is
    // true.
    if (!statics().s_atlases.count(statics().s_defaultAtlasName)) {
        logger->info(u"Setting atlas named '" + name + u"' as the default atlas.");
        statics().s_defaultAtlasName = name;
    }
    // getBitmapByName later uses this name to find the atlas again.
    atlas->setAtlasName(name);
    if (setAsDefault) setDefaultAtlasName(name);
    return atlas;
}

// An unknown name is ignored. The default name is not changed here, so after deleting the default
// atlas, the next one created takes its place.
void AssetsManager::deleteSpriteAtlas(const platform::String& name) {
    auto it = statics().s_atlases.find(name);
    if (it == statics().s_atlases.end()) return;
    // Holds the atlas past the erase, so it is destroyed when lookups by name no longer find it.
    BitmapAtlasPtr atlas = it->second;
    statics().s_atlases.erase(it);
    if (atlas) atlas->destroy();
}

BitmapAtlasPtr AssetsManager::getBitmapAtlas(const platform::String& name) {
    auto it = statics().s_atlases.find(name);
    return it == statics().s_atlases.end() ? nullptr : it->second;
}

// Searches by texture name in the shared map, without needing to know the atlas; null when the
// texture is not listed.
BitmapAtlasPtr AssetsManager::getBitmapAtlasByTexture(const platform::String& textureName) {
    auto it = statics().s_nameMap->find(textureName);
    return it == statics().s_nameMap->end() ? nullptr : it->second;
}

// An unknown texture gives null quietly, unlike getImg, which reports a fatal error. A known one
// is fetched with getImg's default scaling and padding.
platform::BitmapPtr AssetsManager::getBitmapByName(const platform::String& textureName) {
    BitmapAtlasPtr atlas = getBitmapAtlasByTexture(textureName);
    if (!atlas) return nullptr;
    return getImg(textureName, atlas->AtlasName());
}

void AssetsManager::setDefaultAtlasName(const platform::String& name) {
    GuiModuleStatus::validateInitialization();
    auto logger = GuiModuleStatus::logger();
    // An unknown name only logs a warning, so the previous default stays in use.
    if (!statics().s_atlases.count(name)) {
        logger->warn(u"atlas named " + name + u" does not exists! the default atlas name was not replaced!",
                     u"AssetsManager");
        return;
    }
    logger->info(u"Setting default atlas to '" + name + u"'.");
    statics().s_defaultAtlasName = name;
}

// Drops the atlases' bitmaps but keeps the atlases registered, so their names can still be looked
// up afterwards.
void AssetsManager::purge() {
    GuiModuleStatus::validateInitialization();
    for (const auto& [name, atlas] : statics().s_atlases)
        if (atlas) atlas->disposeAllBitmaps();
    GuiComponents::purgeObjects();
}

// Fills in the defaults, takes the picture from the atlas or, failing an atlas, from the
// integrator, and reports a fatal error if neither gives one.
platform::BitmapPtr AssetsManager::getImg(const platform::String& name, const platform::String& atlasName,
                                          double scalingFactor, bool autoDispose, uint32_t xPadding,
                                          uint32_t yPadding, const std::optional<Bounds>& bounds) {
    GuiModuleStatus::validateInitialization();
    const double factor = resolveFactor(scalingFactor);
    const int32_t xPad =
        xPadding == NO_VALUE ? GuiModuleSettings::SPRITE_ATLAS_DEF_X_PADDING : static_cast<int32_t>(xPadding);
    const int32_t yPad =
        yPadding == NO_VALUE ? GuiModuleSettings::SPRITE_ATLAS_DEF_Y_PADDING : static_cast<int32_t>(yPadding);
    const platform::String atlas = resolveAtlasName(atlasName);

    platform::BitmapPtr bitmap;
    // The integrator is tried just when no atlas has this name. If the atlas exists but lacks the
    // picture, the request fails without asking the integrator.
    if (BitmapAtlasPtr found = getBitmapAtlas(atlas)) {
        bitmap = found->getBitmap(name, autoDispose, IMAGE_AUTO_MULTIPLIER * factor, xPad, yPad, bounds);
    } else if (GuiModuleStatus::AssetIntegrator()) {
        // Tries the name as an ID first and then as a URL. The result is scaled by the plain
        // factor: with factor 2, a loose picture is scaled by 2 and an atlas picture by 2 *
        // IMAGE_AUTO_MULTIPLIER. Padding and bounds are not applied here.
        platform::BitmapPtr loose = PimoraAssetsIntegrator::getBitmapByID(name, false);
        if (!loose) loose = PimoraAssetsIntegrator::getBitmapByURL(name, false);
        if (loose) bitmap = BitmapTools::CreateScaledBitmap(*loose, factor);
    }
    if (!bitmap) {
        GuiModuleStatus::logger()->fatal(
            u"Cant locate image with id '" + name + u"' in AssetsIntegrator and in atlas named '" + atlas + u"'",
            u"AssetsManager");
        // Callers must be ready for null if the fatal report returns.
        return nullptr;
    }
    if (GuiModuleSettings::USE_MEMORY_TRACKER) MemoryTracker::track(bitmap, name);
    return bitmap;
}

// Builds an element that receives the names and raw values, NO_VALUE included, rather than a
// finished picture. The unnamed flag has no effect.
std::shared_ptr<GuiBitmap> AssetsManager::getGuiImg(const platform::String& name, const platform::String& atlasName,
                                                    double scalingFactor, bool, uint32_t xPadding, uint32_t yPadding,
                                                    const std::optional<Bounds>& bounds) {
    // Checks the atlas alone, so a picture known just to the integrator gives null here.
    if (!hasBitmap(name, atlasName)) return nullptr;
    return platform::make<GuiBitmap>(name, atlasName, scalingFactor, xPadding, yPadding, u"", nullptr, bounds);
}

// False for a missing atlas as well as for a missing picture, and nothing is logged, so it can be
// used to test before calling getImg.
bool AssetsManager::hasBitmap(const platform::String& name, const platform::String& atlasName) {
    BitmapAtlasPtr atlas = getBitmapAtlas(resolveAtlasName(atlasName));
    return atlas && atlas->hasBitmap(name);
}

platform::BitmapPtr AssetsManager::getImgFromLibrary(const platform::String& exportName, double scalingFactor) {
    const double factor = resolveFactor(scalingFactor);
    // The kind is asked just for a resource that exists, and a resource of another kind is refused
    // like a missing one.
    if (!platform::EmbeddedResources::has(exportName) ||
        platform::EmbeddedResources::kind(exportName) != platform::EmbeddedResources::Kind::Picture)
        GuiModuleStatus::logger()->exception(
            u"Class named '" + exportName + u"' was not found. Can't create bitmap from a null class.",
            u"AssetsManager");
    auto picture = platform::make<platform::Bitmap>(platform::EmbeddedResources::bitmapData(exportName));
    // Scaled by the factor alone, without IMAGE_AUTO_MULTIPLIER, as for the integrator's pictures
    // in getImg.
    return BitmapTools::CreateScaledBitmap(*picture, factor);
}

// Shared lookup for the three sequence getters. A missing atlas is reported here, and the null
// result makes them return an empty optional.
BitmapAtlasPtr AssetsManager::sequenceAtlas(const platform::String& atlasName) {
    const platform::String& name = resolveAtlasName(atlasName);
    BitmapAtlasPtr atlas = getBitmapAtlas(name);
    if (!atlas)
        GuiModuleStatus::logger()->fatal(u"Sprite atlas named '" + name + u"' does not exists!", u"AssetsManager");
    return atlas;
}

// An empty optional means that the atlas is missing; what a prefix without matches gives is
// decided by the atlas.
std::optional<std::vector<platform::BitmapDataPtr>> AssetsManager::getAnimationSequence(
    const platform::String& prefix, const platform::String& atlasName, bool autoDispose, double scalingFactor) {
    BitmapAtlasPtr atlas = sequenceAtlas(atlasName);
    if (!atlas) return std::nullopt;
    return atlas->bitmapSequence(prefix, autoDispose, IMAGE_AUTO_MULTIPLIER * resolveFactor(scalingFactor));
}

// Same lookup and scaling as getAnimationSequence, but the frames come as descriptions instead of
// bitmap data.
std::optional<std::vector<BitmapDataDesc>> AssetsManager::getAnimationSequenceDesc(const platform::String& prefix,
                                                                                   const platform::String& atlasName,
                                                                                   bool autoDispose,
                                                                                   double scalingFactor) {
    BitmapAtlasPtr atlas = sequenceAtlas(atlasName);
    if (!atlas) return std::nullopt;
    return atlas->bitmapSequenceDesc(prefix, autoDispose, IMAGE_AUTO_MULTIPLIER * resolveFactor(scalingFactor));
}

// The elements' view of the atlases (see AtlasPictures).
platform::BitmapPtr AtlasPictures::image(const platform::String& name, const platform::String& atlasName,
                                         double scalingFactor, bool autoDispose, uint32_t xPadding, uint32_t yPadding,
                                         const std::optional<Bounds>& bounds) {
    // Passes everything on unchanged, so getImg's defaults, integrator fallback and fatal report
    // apply to elements too.
    return AssetsManager::getImg(name, atlasName, scalingFactor, autoDispose, xPadding, yPadding, bounds);
}

// Elements get the described frames, with an empty optional when the atlas is missing.
std::optional<std::vector<BitmapDataDesc>> AtlasPictures::frames(const platform::String& prefix,
                                                                 const platform::String& atlasName, bool autoDispose,
                                                                 double scalingFactor) {
    return AssetsManager::getAnimationSequenceDesc(prefix, atlasName, autoDispose, scalingFactor);
}

// Texture form of the same request; the scale must be worked out as in the other two getters for
// the sizes to agree.
std::optional<std::vector<TextureDesc>> AssetsManager::getTextureSequence(const platform::String& prefix,
                                                                          const platform::String& atlasName,
                                                                          bool autoDispose, double scalingFactor) {
    BitmapAtlasPtr atlas = sequenceAtlas(atlasName);
    if (!atlas) return std::nullopt;
    return atlas->textureSequence(prefix, autoDispose, IMAGE_AUTO_MULTIPLIER * resolveFactor(scalingFactor));
}

// Sets both scales outright instead of multiplying the current ones, so repeated calls do not add
// up, and any earlier scale or mirroring is lost.
void AssetsManager::setAssetToCorrectSize(platform::DisplayObject& displayObject, double scalingFactor) {
    GuiModuleStatus::validateInitialization();
    const double scale = IMAGE_AUTO_MULTIPLIER * resolveFactor(scalingFactor);
    displayObject.setScaleX(scale);
    displayObject.setScaleY(scale);
}

// Draws a scaled copy using the global factor without IMAGE_AUTO_MULTIPLIER, unlike
// setAssetToCorrectSize, which changes the object's own scale.
platform::BitmapPtr AssetsManager::getResizedBitmap(platform::DisplayObject& displayObject) {
    GuiModuleStatus::validateInitialization();
    return BitmapTools::CreateScaledBitmap(displayObject, GuiModuleSettings::SCALING_FACTOR());
}

// Destroys the atlases but does not erase them, so the map is not changed while it is being
// walked.
void AssetsManager::teardown() {
    for (const auto& [name, atlas] : statics().s_atlases)
        if (atlas) atlas->destroy();
}

}  // namespace pimora
