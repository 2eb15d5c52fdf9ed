#pragma once
// One sprite atlas: a sheet bitmap (or, for a sheet still to come from a URL, none) and its XML
// list of named sub-textures. Images are cut from the sheet, scaled by the lookup's factor
// times the atlas scale (the root's `scale` attribute, 1 when absent), fitted into bounds when
// given, rebuilt to their full frame when trimmed, and cached: every lookup with the same key
// shares one bitmap data. Sequences by name prefix and GPU textures are cached likewise.
//
// Paddings widen the cut to the left and top of each lookup without touching the stored
// record, and are part of the cache key. The shared name map (sub-texture name -> atlas that
// last registered it) is the registry's; destroy takes this atlas's entries out of it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/guiModule/streamingData/LoaderDescriptor.hpp"
#include "pimora/guiModule/streamingData/descriptors/TextureNameDesc.hpp"
#include "pimora/guiModule/textures/BitmapDataDesc.hpp"
#include "pimora/guiModule/textures/SubTextureDescriptor.hpp"
#include "pimora/guiModule/textures/TextureDesc.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class BitmapAtlas : public IDestroyable, public std::enable_shared_from_this<BitmapAtlas> {
    struct Key {};

public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr uint32_t NO_VALUE = 4294967295u;

    using TextureMapper = std::map<platform::String, std::shared_ptr<BitmapAtlas>, std::less<>>;

    // Stores the arguments and builds; see build for the refusals.
    static std::shared_ptr<BitmapAtlas> create(const platform::BitmapPtr& spriteSheet, const platform::XmlElement& xml,
                                               const std::shared_ptr<TextureMapper>& textureMapper = nullptr,
                                               const std::optional<platform::String>& url = std::nullopt);
    BitmapAtlas(Key, platform::BitmapPtr spriteSheet, platform::XmlElement xml,
                std::shared_ptr<TextureMapper> textureMapper, std::optional<platform::String> url);
    ~BitmapAtlas() override;

    // Reads the XML: the atlas scale, then one record per child in document order (a later one
    // of the same name replaces the earlier), each entered in the name map. Raises "Spritesheet
    // or url must be not null!" and "XML can't be null!" through the GUI logger. The caches stay.
    void build();

    const platform::BitmapPtr& spriteSheet() const { return m_spriteSheet; }
    const platform::XmlElement& xml() const { return m_xml; }
    const std::optional<platform::String>& url() const { return m_url; }
    const platform::String& AtlasName() const { return m_atlasName; }
    void setAtlasName(platform::String name) { m_atlasName = std::move(name); }
    double scale() const { return m_scale; }

    bool hasBitmap(const platform::String& name) const;
    const SubTextureDescriptor* record(const platform::String& name) const;
    // A new bitmap over the cached image; the plain error "No such texture '<name>' in atlas
    // named '<atlas>'" for a name the atlas lacks.
    platform::BitmapPtr getBitmap(const platform::String& name, bool autoDispose = true, double scalingFactor = 1,
                                  int32_t xPadding = 1, int32_t yPadding = 1,
                                  const std::optional<Bounds>& bounds = std::nullopt);
    // Every image whose name starts with the prefix (exact, case included), in code-unit order
    // of the names. A factor of NO_VALUE is the scaling factor. The logger's exception
    // "prefix's length must be longer than 0" for an empty prefix.
    std::vector<platform::BitmapDataPtr> bitmapSequence(const platform::String& prefix, bool autoDispose = true,
                                                        double scaling = NO_VALUE);
    std::vector<BitmapDataDesc> bitmapSequenceDesc(const platform::String& prefix, bool autoDispose = true,
                                                   double scaling = NO_VALUE);
    std::vector<TextureDesc> textureSequence(const platform::String& prefix, bool autoDispose = true,
                                             double scaling = NO_VALUE);
    std::vector<platform::String> getSubtextures() const;

    // Releases every image marked for disposal that is still cached, and forgets the marks;
    // bitmaps handed out keep their now released data.
    void disposeAllBitmaps();
    // disposeAllBitmaps, then every cached image and texture released and the records and
    // prefix lists emptied: the atlas is unusable afterwards.
    void destroyContent();
    // destroyContent, this atlas's entries out of the name map, and the sheet and XML dropped.
    void destroy() override;

    size_t cachedImageCount() const { return m_images.size(); }
    size_t cachedTextureCount() const { return m_textures.size(); }

    // --- a sheet that comes from the URL
    // Without a sheet every image is a transparent placeholder of its final size, redrawn in
    // place once the sheet has been downloaded. An atlas that is not locked downloads the sheet
    // once per image that needs a placeholder (a bitmap sequence shares one download); a locked
    // one shares one download and keeps the sheet.
    // Locks the atlas for good and starts the shared download; onComplete follows its arrival
    // (never a failure). "cant parse null url!" (IllegalOperationError) without a URL.
    void loadAndLockAsync(std::function<void()> onComplete = nullptr);
    bool locked() const { return m_locked; }
    const LoaderDescriptorPtr& sharedLoader() const { return m_sharedLoader; }
    size_t waitingTextureCount() const { return m_waitingTextures.size(); }

private:
    // Step 8 of building an image without a sheet: the placeholder joins a download.
    void registerPlaceholder(const SubTextureDescriptor& record, const platform::BitmapDataPtr& placeholder,
                             double scaling, const std::optional<Bounds>& bounds);
    // Textures made from placeholders receive the redrawn pictures.
    void reuploadTextures(platform::Event& e);

    platform::BitmapDataPtr buildImage(const platform::String& name, const SubTextureDescriptor& record, double factor,
                                       bool autoDispose, const std::optional<Bounds>& bounds, int32_t xPadding,
                                       int32_t yPadding);
    const std::vector<platform::String>& namesWithPrefix(const platform::String& prefix);
    double resolved(double scaling) const;

    platform::String m_atlasName;
    platform::BitmapPtr m_spriteSheet;
    platform::XmlElement m_xml;
    std::optional<platform::String> m_url;
    double m_scale = 1;
    std::map<platform::String, SubTextureDescriptor, std::less<>> m_records;
    std::shared_ptr<TextureMapper> m_textureMapper;
    std::map<platform::String, platform::BitmapDataPtr, std::less<>> m_images;
    std::vector<platform::String> m_disposeKeys;
    std::map<platform::String, platform::gpu::TexturePtr, std::less<>> m_textures;
    std::map<platform::String, std::vector<platform::String>, std::less<>> m_prefixLists;
    std::vector<platform::String> m_empty;
    bool m_locked = false;
    LoaderDescriptorPtr m_sharedLoader;
    std::vector<TextureNameDesc> m_waitingTextures;
};

using BitmapAtlasPtr = std::shared_ptr<BitmapAtlas>;

}  // namespace pimora
