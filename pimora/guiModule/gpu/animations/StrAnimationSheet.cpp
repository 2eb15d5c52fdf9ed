/*
 * Turns each frame source into a shared list of textures and plays it on one bitmap image. The
 * factories and clone all go through the public constructor, which prepares the frames and
 * delegates to the one that builds the sheet. SheetPlayback then decides what is due and calls
 * back into this class to swap the texture, raise events and enter or leave the animator. Two
 * process-wide caches keep video sheets and clip textures for reuse.
 */
#include "pimora/guiModule/gpu/animations/StrAnimationSheet.hpp"

#include <algorithm>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gpu/events/FrameEvent.hpp"
#include "pimora/guiModule/gui/animations/SheetFrames.hpp"
#include "pimora/guiModule/gui/animations/VideoFrameRequests.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/gpu/Image.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrAnimationSheet, u"guiModule.gpu.animations::StrAnimationSheet",
                           &StrBitmap::staticClassInfo())

namespace {
constexpr SheetPlayback::Rules kRules{.sectionEndsBeforeNextLabel = true,
                                      .playOrderLimitIsLastIndex = true,
                                      .strictFrames = true,
                                      .zeroStepStops = false};
}  // namespace

// --- construction

StrAnimationSheet::Prepared StrAnimationSheet::prepare(const platform::String& prefix,
                                                       const std::optional<std::vector<platform::String>>& atlasNames,
                                                       const FramesPtr& bitmapSequence, double scalingFactor) {
    // The first function fetches the texture descriptions of one atlas, the second takes the
    // texture out of each. The result also carries the scaling factor that the sheet reports
    // later.
    return Prepared{SheetFrames::find<TextureDesc>(
        prefix, atlasNames, bitmapSequence, scalingFactor, NO_VALUE,
        [](const platform::String& p, const platform::String& atlas, double factor) {
            return AssetsManager::getTextureSequence(p, atlas, true, factor);
        },
        [](TextureDesc&& d) { return std::move(d.texture); }, staticClassInfo().qualifiedName(), u"StrAnimationSheet")};
}

// The frames have to be found before any base is built, since StrBitmap receives an image made
// from the first one. Delegating lets prepare run that early and hand its result on.
StrAnimationSheet::StrAnimationSheet(platform::MakeKey makeKey, const platform::String& prefix,
                                     const std::optional<std::vector<platform::String>>& atlasNames,
                                     const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                                     const FramesPtr& bitmapSequence, const PlayOrderPtr& playOrder,
                                     double scalingFactor, double fps)
    : StrAnimationSheet(makeKey, prepare(prefix, atlasNames, bitmapSequence, scalingFactor), prefix, id, frameDevider,
                        labels, playOrder, fps) {}

// Needs at least one frame, because front is called on the list while the bases are being
// initialised.
StrAnimationSheet::StrAnimationSheet(platform::MakeKey makeKey, Prepared prepared, const platform::String& prefix,
                                     const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                                     const PlayOrderPtr& playOrder, double fps)
    : StrBitmap(makeKey, std::nullopt, u"", NO_VALUE, NO_VALUE, NO_VALUE, id, false,
                platform::make<platform::gpu::Image>(prepared.frames->front())),
      SheetPlayback(kRules, frameDevider, labels, playOrder),
      m_frames(prepared.frames),
      m_scalingFactor(prepared.scalingFactor) {
    // Sheets made from given textures pass an empty prefix and so skip this message.
    if (!prefix.empty())
        GuiModuleStatus::logger()->info(u"found " + platform::Number::toString(totalFrames()) +
                                        u" bitmaps with prefix '" + prefix + u"'");
    // The virtual frameCount answers from this class's list only once the bases and members are
    // built, so playback set-up belongs here and not in the SheetPlayback constructor.
    arrangeLabels();
    StrBitmap::setSmoothing(true);
    setUpTiming(fps, stageFrameRate());
}

StrAnimationSheet::~StrAnimationSheet() = default;

StrAnimationSheet::FramesPtr StrAnimationSheet::texturesOf(const std::vector<platform::BitmapDataPtr>& pictures) {
    auto textures = std::make_shared<Frames>();
    // Missing pictures leave no gap: a picture, a null and another picture give two textures, the
    // last at index 1. Labels and play orders must count in this shortened list.
    for (const auto& picture : pictures)
        if (picture) textures->push_back(platform::gpu::Texture::fromBitmapData(*picture));
    return textures;
}

StrAnimationSheet::SheetPtr StrAnimationSheet::fromBitmapArray(const std::vector<platform::BitmapPtr>& bitmaps,
                                                               const platform::String& id, uint32_t frameDevider,
                                                               const LabelsPtr& labelsDictionary,
                                                               const PlayOrderPtr& playOrder, double scalingFactor) {
    std::vector<platform::BitmapDataPtr> pictures;
    for (const auto& b : bitmaps)
        if (b) pictures.push_back(b->bitmapData());
    return platform::make<StrAnimationSheet>(u"", std::nullopt, id, frameDevider, labelsDictionary,
                                             texturesOf(pictures), playOrder, scalingFactor, NAN);
}

void StrAnimationSheet::initTextures(const FramesPtr& textures, double fps) {
    // Checked before anything changes, so a refused call leaves the current frames and timing in
    // place.
    if (!textures || textures->empty()) throw platform::ArgumentError(u"initTextures needs at least one texture");
    m_frames = textures;
    setUpTiming(fps, stageFrameRate());
    // The scales are read before the image is refitted and written back afterwards, so a sheet at
    // scale 2 is still at scale 2 with the new texture.
    const double sx = scaleX(), sy = scaleY();
    showFrame(0);
    if (m_image) m_image->readjustSize();
    setScaleX(sx);
    setScaleY(sy);
}

// --- what the playback asks

void StrAnimationSheet::showFrame(int32_t index) { setTexture((*m_frames)[size_t(index)]); }

void StrAnimationSheet::labelShown(const platform::String& label) {
    if (hasEventListener(FrameEvent::FRAME_PLAYED))
        dispatchEvent(std::make_shared<FrameEvent>(FrameEvent::FRAME_PLAYED, label));
}

void StrAnimationSheet::passEnded() { completeLater(sharedAs<StrAnimationSheet>()); }

void StrAnimationSheet::enterAnimator() {
    // With auto-handle off the sheet is not submitted, and its owner has to step it.
    if (m_autoHandleAnimator) Animator::submitAnimation(sharedAs<StrAnimationSheet>());
}

// Does not look at the auto-handle switch, because that may have been turned off after the sheet
// entered the animator.
void StrAnimationSheet::leaveAnimator() { Animator::removeAnimation(sharedAs<StrAnimationSheet>()); }

// --- clones and the end

std::shared_ptr<IClonable> StrAnimationSheet::clone() {
    // The ID, scaling factor and rate are not passed on and take the constructor's defaults. Both
    // sheets point to one frame list, so a change made inside it shows in both.
    return platform::make<StrAnimationSheet>(u"", std::nullopt, u"", frameDivider(), labels(), m_frames, playOrder());
}

// The video cache may hold the last reference to this sheet, in which case the erase at the end
// deletes it. Code that touches a member therefore has to come before that erase.
void StrAnimationSheet::destroy() {
    StrBitmap::destroy();
    if (!m_destroyed) {
        // Set before leaving the animator, so finished already answers true by then; a repeated
        // destroy does not leave a second time.
        m_destroyed = true;
        leaveAnimator();
    }
    dropPlayback();
    // Drops only this sheet's hold on the list; clones and the clip cache keep theirs, and
    // totalFrames answers 0 from here on.
    m_frames.reset();
    // A destroyed video sheet is not handed out again.
    std::erase_if(statics().s_videoCache, [this](const auto& entry) { return entry.second.get() == this; });
}

// --- video

void StrAnimationSheet::fromFLV(const platform::String& address, std::function<void(SheetPtr)> onComplete,
                                std::function<void(double)> onProgress, double scalingFactor) {
    // The default is resolved first, so a call without a factor and one naming the module's
    // current factor ask for the same thing.
    const double factor = scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
    // Builds the sheet from the finished pictures, without labels and with a frame divider of 1.
    auto make = [](const VideoFrameRequests::Frames& pictures) {
        return platform::make<StrAnimationSheet>(u"", std::nullopt, u"", 1u, nullptr, texturesOf(pictures));
    };
    VideoFrameRequests::sheetFor<StrAnimationSheet>(address, factor, std::move(onComplete), std::move(onProgress), make,
                                                    u"StrAnimationSheet");
}

void StrAnimationSheet::onCompleteConversion(std::vector<platform::BitmapDataPtr> frames) {
    VideoFrameRequests::converted(std::move(frames));
}

// --- clips

StrAnimationSheet::SheetPtr StrAnimationSheet::fromTimelineClip(const std::shared_ptr<platform::MovieClip>& clip,
                                                                const platform::String& id, uint32_t frameDevider,
                                                                double scalingFactor) {
    const GuiAnimationSheet::ClipRecord& record = GuiAnimationSheet::clipFrames(clip, scalingFactor);
    // Clearing dead entries first also covers a new picture list that happens to get the address
    // of a freed one, which would otherwise find a stale entry.
    std::erase_if(statics().s_clipCache, [](const auto& entry) { return entry.second.pictures.expired(); });
    ClipTextures& textures = statics().s_clipCache[record.BitmapSequence.get()];
    // A fresh entry has an empty weak pointer, so it differs and gets its textures. A later call
    // for the same living pictures matches and reuses them, while the weak pointer lets the
    // pictures go with their clip.
    if (textures.pictures.lock() != record.BitmapSequence)
        textures = ClipTextures{record.BitmapSequence, texturesOf(*record.BitmapSequence)};
    // Tested here because the constructor needs a first texture to build its image.
    if (textures.textures->empty())
        GuiModuleStatus::logger()->exception(u"no bitmaps were found with prefix ''", staticClassInfo().qualifiedName());
    return platform::make<StrAnimationSheet>(u"", std::nullopt, id, frameDevider,
                                             record.Labels->empty() ? nullptr : record.Labels, textures.textures);
}

}  // namespace pimora
