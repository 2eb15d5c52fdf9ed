/*
 * Builds frame animations from atlases, bitmap lists, clips or videos, and swaps the current frame
 * into the element's one bitmap. Every source ends in a Prepared value (frame list, factor,
 * ownership flag) that the second constructor consumes. SheetPlayback then decides which index is
 * due and calls back into showFrame, labelShown and passEnded. Frame lists may be shared between
 * sheets and the clip cache, so the ownership flag decides whether a sheet may dispose of what it
 * has shown. Once destroy has run, the sheet has no frames and cannot be cloned.
 */
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/gui/animations/SheetFrames.hpp"
#include "pimora/guiModule/gui/animations/VideoFrameRequests.hpp"
#include "pimora/guiModule/gui/animations/event/GuiFrameEvent.hpp"
#include "pimora/guiModule/gui/bitmap/AtlasPictures.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiAnimationSheet, u"guiModule.gui.animations::GuiAnimationSheet",
                           &GuiBitmap::staticClassInfo())

// --- construction

GuiAnimationSheet::Prepared GuiAnimationSheet::prepare(const platform::String& prefix,
                                                       const std::optional<std::vector<platform::String>>& atlasNames,
                                                       const FramesPtr& bitmapSequence, double scalingFactor) {
    // The two lambdas adapt the shared search to this class: one fetches atlas descriptions for a
    // prefix, the other takes only the bitmap data out of each description.
    return Prepared{SheetFrames::find<BitmapDataDesc>(
        prefix, atlasNames, bitmapSequence, scalingFactor, NO_VALUE,
        [](const platform::String& p, const platform::String& atlas, double factor) {
            return AtlasPictures::frames(p, atlas, true, factor);
        },
        [](BitmapDataDesc&& d) { return std::move(d.bitmapdata); }, staticClassInfo().qualifiedName(),
        u"GuiAnimationSheet")};
}

// Finding the frames before delegating is what lets the other constructor pass the first frame to
// the GuiBitmap base, which is built before any member of this class.
GuiAnimationSheet::GuiAnimationSheet(platform::MakeKey makeKey, const platform::String& prefix,
                                     const std::optional<std::vector<platform::String>>& atlasNames,
                                     const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                                     const FramesPtr& bitmapSequence, const PlayOrderPtr& playOrder,
                                     double scalingFactor, double fps)
    : GuiAnimationSheet(makeKey, prepare(prefix, atlasNames, bitmapSequence, scalingFactor), prefix, id, frameDevider,
                        labels, playOrder, fps) {}

// Needs at least one frame, because front() is taken both for the base and for m_shown. Callers
// that bring their own Prepared have to deal with an empty list first.
GuiAnimationSheet::GuiAnimationSheet(platform::MakeKey makeKey, Prepared prepared, const platform::String& prefix,
                                     const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                                     const PlayOrderPtr& playOrder, double fps)
    : GuiBitmap(makeKey, std::nullopt, u"", NO_VALUE, NO_VALUE, NO_VALUE, id,
                platform::make<platform::Bitmap>(prepared.frames->front())),
      SheetPlayback(Rules{}, frameDevider, labels, playOrder),
      m_animVector(prepared.frames),
      m_scalingFactor(prepared.scalingFactor),
      m_ownsFrames(prepared.owned) {
    // Matches the frame the base was built with, so the first showFrame knows which frame it
    // replaces.
    m_shown = m_animVector->front();
    if (!prefix.empty())
        logger()->info(u"found " + platform::Number::toString(totalFrames()) + u" bitmaps with prefix '" + prefix + u"'");
    // Labels and timing are set up in the body, when m_animVector is filled and frameCount can
    // answer with the real number; during the base constructors it could not.
    arrangeLabels();
    setSmoothing(true);
    setUpTiming(fps, stageFrameRate());
}

GuiAnimationSheet::~GuiAnimationSheet() = default;

GuiAnimationSheet::SheetPtr GuiAnimationSheet::byFps(const platform::String& prefix,
                                                     const std::optional<std::vector<platform::String>>& atlasNames,
                                                     double fps, const LabelsPtr& labels, const PlayOrderPtr& playOrder,
                                                     double scalingFactor, const platform::String& id) {
    return platform::make<GuiAnimationSheet>(prefix, atlasNames, id, 1u, labels, nullptr, playOrder, scalingFactor, fps);
}

GuiAnimationSheet::SheetPtr GuiAnimationSheet::fromSingleAtlas(const platform::String& prefix,
                                                               const platform::String& atlasName, double fps,
                                                               const LabelsPtr& labels, const PlayOrderPtr& playOrder,
                                                               double scalingFactor, const platform::String& id) {
    // The name is wrapped in a list of one, so that an empty name still counts as a given atlas
    // and not as an absent list.
    return platform::make<GuiAnimationSheet>(prefix, std::vector<platform::String>{atlasName}, id, 1u, labels, nullptr,
                                             playOrder, scalingFactor, fps);
}

GuiAnimationSheet::SheetPtr GuiAnimationSheet::fromBitmapSequence(const FramesPtr& bitmapDataList, double fps,
                                                                  const LabelsPtr& labels,
                                                                  const PlayOrderPtr& playOrder, double scalingFactor,
                                                                  const platform::String& id) {
    return platform::make<GuiAnimationSheet>(u"", std::nullopt, id, 1u, labels, bitmapDataList, playOrder,
                                             scalingFactor, fps);
}

GuiAnimationSheet::SheetPtr GuiAnimationSheet::fromBitmapArray(const std::vector<platform::BitmapPtr>& bitmaps,
                                                               const platform::String& id, uint32_t frameDevider,
                                                               const LabelsPtr& labels, const PlayOrderPtr& playOrder,
                                                               double scalingFactor) {
    // A new list is built, so skipped entries close up: for bitmap, null, bitmap the second
    // picture has index 1, and labels must count that way. A source bitmap that still holds its
    // data also keeps that data from being disposed of after play.
    auto frames = std::make_shared<Frames>();
    for (const auto& b : bitmaps)
        if (b) frames->push_back(b->bitmapData());
    return platform::make<GuiAnimationSheet>(u"", std::nullopt, id, frameDevider, labels, frames, playOrder,
                                             scalingFactor, NAN);
}

// --- what the playback asks

void GuiAnimationSheet::enterAnimator() { Animator::submitAnimation(sharedAs<GuiAnimationSheet>()); }

// The sheet is passed as a shared pointer to itself, so this must run while some shared pointer
// still owns it; the destructor would be too late.
void GuiAnimationSheet::leaveAnimator() { Animator::removeAnimation(sharedAs<GuiAnimationSheet>()); }

// The index is not checked and must lie between 0 and totalFrames() - 1. A slot emptied by an
// earlier release gives null data here.
void GuiAnimationSheet::showFrame(int32_t index) {
    platform::BitmapDataPtr data = (*m_animVector)[index];
    // The old frame is moved out of m_shown, and the bitmap receives the new data before any
    // counting. Either reference left behind would raise the use count below and the frame would
    // never be released.
    platform::BitmapDataPtr previous = std::move(m_shown);
    m_shown = data;
    setBitmapData(data);
    if (!disposeBitmapDataAfterPlay || !m_ownsFrames || !previous || previous == data) return;
    // Release the replaced frame only when nothing but this sheet's list holds it.
    const long slots = std::count(m_animVector->begin(), m_animVector->end(), previous);
    // The expected holders are the list's slots plus the local variable previous. For a frame
    // listed once that makes 2; a count of 3 means someone else, such as another bitmap, still
    // uses it, and it is kept. The released slot becomes null and is not erased, so the indexes of
    // later frames and labels do not shift.
    if (slots == 0 || previous.use_count() != slots + 1) return;
    *std::find(m_animVector->begin(), m_animVector->end(), previous) = nullptr;
    previous->dispose();
}

void GuiAnimationSheet::labelShown(const platform::String& label) {
    // The event object is made only when someone listens, which spares an allocation on labelled
    // steps.
    if (hasEventListener(GuiFrameEvent::FRAME_PLAYED))
        dispatchEvent(std::make_shared<GuiFrameEvent>(GuiFrameEvent::FRAME_PLAYED, label));
}

void GuiAnimationSheet::passEnded() { completeLater(sharedAs<GuiAnimationSheet>()); }

// --- clones and the end

std::shared_ptr<IClonable> GuiAnimationSheet::clone() { return cloneSheet(); }

GuiAnimationSheet::SheetPtr GuiAnimationSheet::cloneSheet() {
    // Also guards the constructor, which would take front() of an empty list.
    if (m_destroyed || !m_animVector || m_animVector->empty())
        throw platform::Error(
            u"This item cant be cloned. Current GuiBitmap has been previously destroyed or does not contain any "
            u"BitmapData object.");
    // Both now share the frames: neither may release them after play.
    m_ownsFrames = false;
    // The clone uses the same list, divider, labels and play order, but starts with an empty id
    // and, through the NaN, at the stage's frame rate. The flag cleared on this sheet is not set
    // again, so it releases nothing even after the clone is gone.
    return platform::make<GuiAnimationSheet>(Prepared{m_animVector, GuiModuleSettings::SCALING_FACTOR(), false}, u"",
                                             u"", frameDivider(), labels(), playOrder(), NAN);
}

// May be called more than once: the flag limits leaving the animator to the first call, and the
// resets do nothing the second time. The frames are only let go, not disposed of, since other
// sheets or the clip cache may hold them.
void GuiAnimationSheet::destroy() {
    GuiBitmap::destroy();
    if (!m_destroyed) {
        m_destroyed = true;
        leaveAnimator();
    }
    dropPlayback();
    m_animVector.reset();
    m_shown.reset();
}

// --- video

void GuiAnimationSheet::fromFLV(const platform::String& address, std::function<void(SheetPtr)> onComplete,
                                std::function<void(double)> onProgress, double scalingFactor) {
    // The unset marker is resolved before the request is passed on, so leaving the factor out and
    // naming the current setting lead to the same request.
    const double factor = scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
    // Copies the list of pointers, not the pixels. Ownership is false, so playing the sheet never
    // disposes of the video's frames.
    auto make = [](const Frames& frames) {
        return platform::make<GuiAnimationSheet>(
            Prepared{std::make_shared<Frames>(frames), GuiModuleSettings::SCALING_FACTOR(), false}, u"", u"", 1u,
            nullptr, nullptr, NAN);
    };
    VideoFrameRequests::sheetFor<GuiAnimationSheet>(address, factor, std::move(onComplete), std::move(onProgress), make,
                                                    u"GuiAnimationSheet");
}

void GuiAnimationSheet::onCompleteConversion(std::vector<platform::BitmapDataPtr> frames) {
    VideoFrameRequests::converted(std::move(frames));
}

// --- clips

platform::Rectangle GuiAnimationSheet::getMaxRect(platform::MovieClip& clip) {
    // Clip frames count from 1. Measuring moves the clip's playhead and does not put it back, so
    // the clip is left on the last frame it could reach.
    std::optional<platform::Rectangle> box;
    for (int k = 1; k <= clip.totalFrames(); ++k) {
        try {
            clip.gotoAndStop(k);
            const platform::Rectangle b = clip.getBounds(&clip);
            // Skipped only when both sides are empty; a flat line with width but no height still
            // widens the box.
            if (b.width <= 0 && b.height <= 0) continue;
            box = box ? box->unionWith(b) : b;
        } catch (...) {
            // A frame that cannot be measured adds nothing.
        }
    }
    if (!box) return platform::Rectangle(0, 0, 0, 0);
    // Edges are rounded outwards, and the size is taken from the rounded edges. With x -3.2 and
    // width 10 the edges become -4 and 7, so the width is 11; rounding the width alone would give
    // 10 and cut off the right side.
    const double left = std::floor(box->x), top = std::floor(box->y);
    const double right = std::ceil(box->x + box->width), bottom = std::ceil(box->y + box->height);
    return platform::Rectangle(left, top, right - left, bottom - top);
}

const GuiAnimationSheet::ClipRecord& GuiAnimationSheet::clipFrames(const std::shared_ptr<platform::MovieClip>& clip,
                                                                   double scalingFactor) {
    if (!clip) throw platform::TypeError(u"fromClip needs a clip");
    // The cache is keyed by the clip's address, which a new clip can reuse once the old one is
    // gone. Dropping dead entries first keeps it from receiving the old clip's frames.
    for (auto it = statics().s_clipCache.begin(); it != statics().s_clipCache.end();)
        it = it->second.clip.expired() ? statics().s_clipCache.erase(it) : std::next(it);
    ClipEntry& entry = statics().s_clipCache[clip.get()];
    // An entry just created by the lookup has an empty weak pointer, so it differs from the clip
    // and is filled in here.
    if (entry.clip.lock() != clip) entry = ClipEntry{clip, {}};
    // The key is the argument as given. An unset factor therefore has its own record, apart from
    // the same number passed explicitly, and keeps the setting that was in force when it was made.
    auto found = entry.byFactor.find(scalingFactor);
    if (found == entry.byFactor.end()) {
        const platform::Rectangle box = getMaxRect(*clip);
        const double factor = scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
        ClipRecord record{std::make_shared<Labels>(), std::make_shared<Frames>()};
        // Moves the box's top left corner to 0, 0: a box starting at x -4 is drawn 4 to the right.
        // All frames share this shift and size, so the picture does not jump between them.
        const platform::Matrix shift(1, 0, 0, 1, -box.x, -box.y);
        for (int k = 1; k <= clip->totalFrames(); ++k) {
            try {
                clip->gotoAndStop(k);
                // The fill has zero alpha, so whatever the clip leaves undrawn stays transparent.
                platform::BitmapData frame(static_cast<int>(box.width), static_cast<int>(box.height), true, 0x00FF0000);
                frame.draw(*clip, shift, std::nullopt, u"normal", std::nullopt, true);
                const platform::String label = clip->currentLabel();
                // Scaling comes before the label is recorded, so if it throws, no label is left
                // pointing at a frame that was not added.
                auto scaled = BitmapTools::ScaleToBitmapData(frame, factor);
                // A label met again on later frames keeps its first index. The index is the number
                // of frames stored so far: if clip frame 2 could not be drawn and frame 3 brings a
                // new label, it gets 1, not 2.
                if (!label.empty() && std::none_of(record.Labels->begin(), record.Labels->end(),
                                                   [&](const auto& l) { return l.first == label; })) {
                    record.Labels->emplace_back(label, static_cast<int32_t>(record.BitmapSequence->size()));
                    platform::Trace::trace(u"extracted label: " + label);
                }
                record.BitmapSequence->push_back(std::move(scaled));
            } catch (...) {
                // A frame that cannot be drawn is left out.
            }
        }
        found = entry.byFactor.emplace(scalingFactor, std::move(record)).first;
    }
    // Adding other entries leaves this reference valid, but a later call erases the record once
    // the clip is gone. Anyone keeping the frames longer should copy the shared pointers, as
    // fromClip does.
    return found->second;
}

GuiAnimationSheet::SheetPtr GuiAnimationSheet::fromClip(const std::shared_ptr<platform::MovieClip>& clip,
                                                        const platform::String& id, uint32_t frameDevider,
                                                        double scalingFactor) {
    const ClipRecord& record = clipFrames(clip, scalingFactor);
    if (record.BitmapSequence->empty())
        GuiModuleStatus::logger()->exception(u"no bitmaps were found with prefix ''", staticClassInfo().qualifiedName());
    // The list belongs to the cache as well, so the sheet is told it does not own it. An empty
    // label list is passed as null, the same as for a sheet made without labels.
    return platform::make<GuiAnimationSheet>(
        Prepared{record.BitmapSequence, GuiModuleSettings::SCALING_FACTOR(), false}, u"", id, frameDevider,
        record.Labels->empty() ? nullptr : record.Labels, nullptr, NAN);
}

}  // namespace pimora
