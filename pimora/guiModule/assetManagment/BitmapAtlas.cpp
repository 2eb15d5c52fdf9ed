/*
 * Turns an XML list of named rectangles into cached pictures, picture sequences and GPU textures.
 * Building reads the list into records, and lookups then pass a record to buildImage, which cuts,
 * scales, frames and caches one picture under a key made from everything that shaped it. Without a
 * sheet the same path yields a transparent placeholder that joins a download and is redrawn later.
 * The lock flag and the shared loader decide whether placeholders share one download, and the
 * waiting list carries textures over until their pictures arrive. Destroying empties the caches
 * first and then takes the atlas out of the shared name map.
 */
#include "pimora/guiModule/assetManagment/BitmapAtlas.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/guiModule/gui/bounds/LiquidUtils.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"

namespace pimora {

const platform::ClassInfo& BitmapAtlas::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.assetManagment::BitmapAtlas");
    return info;
}

std::shared_ptr<BitmapAtlas> BitmapAtlas::create(const platform::BitmapPtr& spriteSheet,
                                                 const platform::XmlElement& xml,
                                                 const std::shared_ptr<TextureMapper>& textureMapper,
                                                 const std::optional<platform::String>& url) {
    // Construction and build are separate steps because build calls shared_from_this, which throws
    // until a shared_ptr owns the object. Calling build from the constructor would fail on the
    // first sub-texture entered in the name map.
    auto atlas = std::make_shared<BitmapAtlas>(Key{}, spriteSheet, xml, textureMapper, url);
    atlas->build();
    return atlas;
}

BitmapAtlas::BitmapAtlas(Key, platform::BitmapPtr spriteSheet, platform::XmlElement xml,
                         std::shared_ptr<TextureMapper> textureMapper, std::optional<platform::String> url)
    : m_spriteSheet(std::move(spriteSheet)),
      m_xml(std::move(xml)),
      m_url(std::move(url)),
      m_textureMapper(std::move(textureMapper)) {}

BitmapAtlas::~BitmapAtlas() = default;

void BitmapAtlas::build() {
    auto logger = GuiModuleStatus::logger();
    if (!m_spriteSheet && (!m_url || m_url->empty()))
        logger->exception(u"Spritesheet or url must be not null!", staticClassInfo().qualifiedName());
    if (m_xml.isNull()) logger->exception(u"XML can't be null!", staticClassInfo().qualifiedName());
    // Set back to 1 first, so a build on XML without a usable scale does not inherit an earlier
    // one. A scale of "0.5" gives 0.5, while "0", "-2" or text that parses to NaN leaves 1.
    m_scale = 1;
    if (m_xml.hasAttribute(u"scale")) {
        const double s = platform::Number::fromString(m_xml.attribute(u"scale"));
        // A scale that is no usable number leaves the atlas unscaled.
        if (std::isfinite(s) && s > 0) m_scale = s;
    }
    for (const platform::XmlElement& child : m_xml.children()) {
        SubTextureDescriptor record = SubTextureDescriptor::fromXml(child);
        // The name is copied before the record is moved into the map, because the name map still
        // needs it on the line after.
        const platform::String name = record.Name;
        m_records.insert_or_assign(name, std::move(record));
        // This stores an owning reference, and the atlas in turn holds the map. The two keep each
        // other alive, so dropping the outside references does not free the atlas until destroy
        // breaks the cycle.
        if (m_textureMapper) (*m_textureMapper)[name] = shared_from_this();
    }
}

bool BitmapAtlas::hasBitmap(const platform::String& name) const { return m_records.count(name) != 0; }

// The pointer leads into the record map, or is null for an unknown name. It stays valid while
// other records are added, but not past destroyContent, which clears the map.
const SubTextureDescriptor* BitmapAtlas::record(const platform::String& name) const {
    auto it = m_records.find(name);
    return it == m_records.end() ? nullptr : &it->second;
}

// Works on a copy of the record and leaves cutting, scaling and caching to buildImage. The factor
// goes through as given: unlike the sequence methods, this one does not turn NO_VALUE into the
// scaling factor, so callers must resolve it first.
platform::BitmapPtr BitmapAtlas::getBitmap(const platform::String& name, bool autoDispose, double scalingFactor,
                                           int32_t xPadding, int32_t yPadding, const std::optional<Bounds>& bounds) {
    const SubTextureDescriptor* stored = record(name);
    if (!stored)
        throw platform::Error(u"No such texture '" + name + u"' in atlas named '" + m_atlasName + u"'");
    // The padding widens this lookup's cut only; the stored record stays as the XML gave it.
    SubTextureDescriptor padded = *stored;
    // Origin and size change by the same amount, so the right and bottom edges stay put. With xx
    // 10, wdt 20 and a padding of 1, the cut starts at 9 and is 21 wide, still ending at 30.
    padded.xx -= xPadding;
    padded.yy -= yPadding;
    padded.wdt += xPadding;
    padded.hgt += yPadding;
    // The paddings are already in the copied record; buildImage takes them again just to tell the
    // cache keys apart.
    platform::BitmapDataPtr data = buildImage(name, padded, scalingFactor, autoDispose, bounds, xPadding, yPadding);
    return platform::make<platform::Bitmap>(data, platform::PixelSnapping::AUTO, GuiModuleSettings::USE_SMOOTHING);
}

platform::BitmapDataPtr BitmapAtlas::buildImage(const platform::String& name, const SubTextureDescriptor& rec,
                                                double factor, bool autoDispose, const std::optional<Bounds>& bounds,
                                                int32_t xPadding, int32_t yPadding) {
    using platform::Number;
    // The effective factor combines lookup and atlas: a factor of 0.5 on an atlas of scale 2 gives
    // 1, which takes the unscaled branch below.
    const double f = factor * m_scale;
    // Whatever changes the pixels has to be in this key, or two different pictures would share one
    // cache entry. A new parameter that affects the result must be added here too.
    platform::String key = name + rec.toString() + Number::toString(f) + (bounds ? bounds->toString() : u"null");
    if (xPadding != 0 || yPadding != 0) key += u"{px:" + Number::toString(xPadding) + u",py:" + Number::toString(yPadding) + u"}";
    // A hit returns before autoDispose is looked at, so the lookup that built the image decides
    // whether it is marked for disposal. A later lookup with another setting does not change the
    // mark.
    if (auto it = m_images.find(key); it != m_images.end()) return it->second;

    platform::BitmapPtr cut;
    if (m_spriteSheet)
        cut = BitmapTools::CreateSubBitmap(*m_spriteSheet, platform::Rectangle(rec.xx, rec.yy, rec.wdt, rec.hgt));
    else
        cut = ShapeFactory::createRect(rec.wdt, rec.hgt, 0, 0);
    const platform::BitmapDataPtr& cutData = cut->bitmapData();
    if (!cutData) throw platform::ArgumentError(u"Sub-texture '" + name + u"' gives no picture");

    std::optional<double> g;
    if (bounds) {
        // The fit is measured on the full frame where there is one. A cut of 80 trimmed from a
        // frame of 100 is fitted as 100 wide; measuring the 80 would let the rebuilt frame overrun
        // the bounds.
        const double fitWidth = rec.frameWidth != 0 ? rec.frameWidth : cutData->width();
        const double fitHeight = rec.frameHeight != 0 ? rec.frameHeight : cutData->height();
        g = LiquidUtils::getScalingFactor(Number::toInt32(fitWidth), Number::toInt32(fitHeight), bounds->width(),
                                          bounds->height());
    }
    platform::BitmapDataPtr scaled;
    // One numeric side is enough for the bounds to set the scale, and f then plays no part in it.
    // Bounds with NaN for both sides leave the scale to f.
    if (bounds && (!std::isnan(bounds->width()) || !std::isnan(bounds->height())))
        scaled = BitmapTools::CreateScaledBitmap(*cut, *g)->bitmapData();
    else if (f == 1)
        scaled = cutData->clone();
    else
        scaled = BitmapTools::CreateScaledBitmap(*cut, f)->bitmapData();
    if (!scaled) throw platform::ArgumentError(u"Sub-texture '" + name + u"' scales to no picture");

    if (autoDispose) m_disposeKeys.push_back(key);
    platform::BitmapDataPtr image = scaled;
    if (rec.trimmed()) {
        // The frame must grow by the same factor as the picture, or the offset and size would no
        // longer match it. With k 0.5, a frameWidth of 100 becomes 50 and a frameX of -7 places
        // the picture at 4, since 3.5 rounds away from zero. A frame side of 0 takes the scaled
        // picture's own side.
        const double k = g ? *g : f;
        const double frameWidth = rec.frameWidth == 0 ? scaled->width() : rec.frameWidth * k;
        const double frameHeight = rec.frameHeight == 0 ? scaled->height() : rec.frameHeight * k;
        image = std::make_shared<platform::BitmapData>(platform::BitmapData::side(frameWidth),
                                                       platform::BitmapData::side(frameHeight), true, 0);
        // The picture's place inside its frame, on whole pixels.
        image->copyPixels(*scaled, platform::Rectangle(0, 0, frameWidth, frameHeight),
                          platform::Point(std::round(-rec.frameX * k), std::round(-rec.frameY * k)));
        // Released only inside this branch, where the pixels have been copied into the frame. For
        // an untrimmed image, image and scaled are the same object, and disposing it would empty
        // the cache entry.
        scaled->dispose();
    }
    // Stored before the download is started, so a texture refresh set off by its completion finds
    // this image under its key instead of building another placeholder. The updater receives f,
    // with the atlas scale already multiplied in.
    m_images[key] = image;
    if (!m_spriteSheet) registerPlaceholder(rec, image, f, bounds);
    return image;
}

double BitmapAtlas::resolved(double scaling) const {
    return scaling == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scaling;
}

// Returns a reference to the cached list, or to a shared empty one when nothing matches. Misses
// are not cached, so a prefix without matches scans the records again on the next call.
const std::vector<platform::String>& BitmapAtlas::namesWithPrefix(const platform::String& prefix) {
    if (prefix.empty()) GuiModuleStatus::logger()->exception(u"prefix's length must be longer than 0",
                                                             staticClassInfo().qualifiedName());
    if (auto it = m_prefixLists.find(prefix); it != m_prefixLists.end()) return it->second;
    std::vector<platform::String> names;
    for (const auto& [name, rec] : m_records)
        if (platform::startsWith(name, prefix)) names.push_back(name);
    if (names.empty()) return m_empty;
    std::sort(names.begin(), names.end());
    return m_prefixLists[prefix] = std::move(names);
}

std::vector<BitmapDataDesc> BitmapAtlas::bitmapSequenceDesc(const platform::String& prefix, bool autoDispose,
                                                            double scaling) {
    const std::vector<platform::String> names = namesWithPrefix(prefix);
    const double factor = resolved(scaling);
    // Every frame of the sequence waits on one shared download.
    const bool wasLocked = m_locked;
    // The lock steers registerPlaceholder to the shared loader. For three uncached frames without
    // a sheet, the first creates the loader and the other two add their updaters to it.
    m_locked = true;
    std::vector<BitmapDataDesc> frames;
    frames.reserve(names.size());
    try {
        for (const platform::String& name : names) {
            const SubTextureDescriptor* rec = record(name);
            if (!rec) continue;
            frames.emplace_back(buildImage(name, *rec, factor, autoDispose, std::nullopt, 0, 0), name);
        }
    } catch (...) {
        // Put back before rethrowing; otherwise one failed frame would leave the atlas locked, and
        // later single lookups would join the shared download.
        m_locked = wasLocked;
        throw;
    }
    m_locked = wasLocked;
    // Must follow the restored flag, which it reads. The loader is null when the atlas has a sheet
    // or the frames came from the cache.
    if (m_sharedLoader) m_sharedLoader->setAutoDispose(!m_locked);
    // Unlocked: the loader finishes its download, redraws the frames and then goes.
    if (!m_locked) m_sharedLoader.reset();
    return frames;
}

std::vector<platform::BitmapDataPtr> BitmapAtlas::bitmapSequence(const platform::String& prefix, bool autoDispose,
                                                                 double scaling) {
    std::vector<platform::BitmapDataPtr> out;
    for (BitmapDataDesc& d : bitmapSequenceDesc(prefix, autoDispose, scaling)) out.push_back(std::move(d.bitmapdata));
    return out;
}

// Keeps one texture per name, record and factor, and uploads from the image cache on first use.
// The atlas scale is not in this key, but buildImage still applies it to the pixels.
std::vector<TextureDesc> BitmapAtlas::textureSequence(const platform::String& prefix, bool autoDispose,
                                                      double scaling) {
    using platform::Number;
    const std::vector<platform::String> names = namesWithPrefix(prefix);
    const double factor = resolved(scaling);
    std::vector<TextureDesc> textures;
    for (const platform::String& name : names) {
        const SubTextureDescriptor* rec = record(name);
        if (!rec) continue;
        const platform::String key = name + rec->toString() + Number::toString(factor) + u"null";
        // The lookup inserts an empty slot for a new key, and the reference stays valid while the
        // map grows. If building throws, the slot stays null and the next call tries again, which
        // is why other code tests textures for null.
        platform::gpu::TexturePtr& texture = m_textures[key];
        if (!texture) {
            // Made from a placeholder: the texture waits for the redrawn picture.
            if (!m_spriteSheet) m_waitingTextures.push_back(TextureNameDesc{name, key, *rec, factor, autoDispose, {}});
            platform::BitmapDataPtr image = buildImage(name, *rec, factor, autoDispose, std::nullopt, 0, 0);
            texture = platform::gpu::Texture::fromBitmapData(*image);
        }
        textures.emplace_back(texture, name);
    }
    return textures;
}

// The names come in the map's key order, not in the order of the XML.
std::vector<platform::String> BitmapAtlas::getSubtextures() const {
    std::vector<platform::String> names;
    for (const auto& [name, rec] : m_records) names.push_back(name);
    return names;
}

void BitmapAtlas::disposeAllBitmaps() {
    // The marks go with the images they released: an image built again later under the same
    // key is marked only if that lookup asks for it.
    std::vector<platform::String> keys;
    keys.swap(m_disposeKeys);
    for (const platform::String& key : keys) {
        auto it = m_images.find(key);
        // A mark may have no image behind it, for example when framing failed after the key was
        // pushed. Data can also have been disposed by a holder of the bitmap, hence the second
        // check.
        if (it == m_images.end()) continue;
        if (it->second && !it->second->disposed()) it->second->dispose();
        m_images.erase(it);
    }
}

// Marked images go first, then the rest of the cache, so pixel data is released whether or not its
// lookup asked for disposal. The shared loader is destroyed before its reference is dropped.
void BitmapAtlas::destroyContent() {
    disposeAllBitmaps();
    for (auto& [key, image] : m_images)
        if (image && !image->disposed()) image->dispose();
    for (auto& [key, texture] : m_textures)
        if (texture && !texture->disposed()) texture->dispose();
    m_images.clear();
    m_textures.clear();
    m_records.clear();
    m_prefixLists.clear();
    m_waitingTextures.clear();
    if (m_sharedLoader) m_sharedLoader->destroy();
    m_sharedLoader.reset();
}

void BitmapAtlas::registerPlaceholder(const SubTextureDescriptor& record, const platform::BitmapDataPtr& placeholder,
                                      double scaling, const std::optional<Bounds>& bounds) {
    BMDUpdaterPtr updater = BMDUpdater::create(record, placeholder, scaling, bounds);
    const platform::String url = m_url.value_or(platform::String());
    LoaderDescriptorPtr loader;
    if (m_locked) {
        if (!m_sharedLoader)
            m_sharedLoader = LoaderDescriptor::create(url, updater, false);
        else
            m_sharedLoader->pushUpdater(updater);
        loader = m_sharedLoader;
    } else {
        loader = LoaderDescriptor::create(url, updater, true);
    }
    // The listener goes on before load is called, so a completion raised during the call is still
    // heard.
    if (!m_waitingTextures.empty())
        loader->dispatcher().addEventListener(platform::EventType::COMPLETE,
                                              platform::bind(this, &BitmapAtlas::reuploadTextures));
    loader->load();
}

// Uploads the redrawn pictures into the existing textures, so holders of a texture keep the same
// object. The list is swapped out first: each entry is handled once, and a rebuild inside the loop
// attaches no further listener.
void BitmapAtlas::reuploadTextures(platform::Event&) {
    std::vector<TextureNameDesc> waiting;
    waiting.swap(m_waitingTextures);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        auto found = m_textures.find(it->nameBuilder);
        // Textures dropped or disposed while the download ran are passed over.
        if (found == m_textures.end() || !found->second || found->second->disposed()) continue;
        // Same name, record and factor, no bounds and no padding give the key used when the
        // texture was made, so this normally returns the cached image that the download has
        // redrawn.
        platform::BitmapDataPtr image = buildImage(it->name, it->r, it->scalingFactor, it->autoDispose, it->bounds, 0, 0);
        found->second->uploadBitmapData(*image);
    }
}

void BitmapAtlas::loadAndLockAsync(std::function<void()> onComplete) {
    m_locked = true;
    if (!m_sharedLoader)
        m_sharedLoader = LoaderDescriptor::create(m_url.value_or(platform::String()), nullptr, false);
    else
        m_sharedLoader->setAutoDispose(false);
    if (onComplete) {
        // Heard once: the listener takes itself off before calling back.
        auto token = std::make_shared<uint64_t>(0);
        // A strong reference here would make the loader own itself through its own listener and
        // never be freed.
        std::weak_ptr<LoaderDescriptor> weak = m_sharedLoader;
        platform::Listener once([weak, token, onComplete](platform::Event&) {
            if (auto loader = weak.lock())
                loader->dispatcher().removeEventListenerByToken(platform::EventType::COMPLETE, *token);
            onComplete();
        });
        *token = once.token();
        m_sharedLoader->dispatcher().addEventListener(platform::EventType::COMPLETE, once);
    }
    m_sharedLoader->load();
}

void BitmapAtlas::destroy() {
    auto self = shared_from_this();  // the name map may hold the last reference
    destroyContent();
    if (m_textureMapper) {
        // Entries are matched by atlas, not by name: a sub-texture name that another atlas
        // registered later belongs to that one and stays. An entry this atlas had taken over from
        // an earlier one is removed, not handed back.
        for (auto it = m_textureMapper->begin(); it != m_textureMapper->end();) {
            if (it->second.get() == this)
                it = m_textureMapper->erase(it);
            else
                ++it;
        }
    }
    // The map is shared with other atlases, so just this reference goes. The sheet is likewise let
    // go without a dispose call. Calling destroy again finds empty containers and null pointers.
    m_textureMapper.reset();
    m_spriteSheet.reset();
    m_xml = platform::XmlElement();
}

}  // namespace pimora
