#pragma once
// The GPU layer's frame animation: a list of textures shown one after another in the bitmap's
// image, with labels, label sections, a play order and reverse play; the playing and its timing
// are SheetPlayback's, as for the display tree's sheet. A label's section runs from its frame to
// the frame before the next label (the last to the last frame); played in reverse it runs the
// same frames backwards, from the frame before the next label down to the label's own, as the
// display tree's sheet does (stepping a mirrored counter against the unmirrored section would
// mostly show one frame again and again). A frame that does not exist (the currentFrame setter,
// labels and play orders are not checked) raises a RangeError when shown. Labelled frames raise
// "FrameEvent.FRAME_PLAYED"; each pass's end raises "complete" 50 ms later when someone listened
// as it ended. The animator steps it while auto-handle is on; without auto-handle its owner calls
// advanceTime, and a step of 0 s answers false without ending the play.
//
// Frames come from the atlas images sharing a prefix, from textures or bitmaps, from a video
// (one sheet per address and factor, until it is destroyed) or from a timeline clip (its frames
// rasterised once per clip and factor, the same pictures as the display tree's sheet gets).
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gpu/bitmap/StrBitmap.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/gui/animations/SheetFrames.hpp"
#include "pimora/guiModule/gui/animations/SheetPlayback.hpp"
#include "pimora/interfaces/ITimeManageable.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/gpu/Texture.hpp"

namespace pimora {

class StrAnimationSheet : public StrBitmap, public ITimeManageable, public SheetPlayback {
    struct Prepared;

public:
    PLATFORM_CLASS_INFO

    using Frames = std::vector<platform::gpu::TexturePtr>;
    using FramesPtr = std::shared_ptr<Frames>;
    using SheetPtr = std::shared_ptr<StrAnimationSheet>;

    // Raises "prefix's length must be provided and length must be longer than 0" for an empty
    // prefix without frames and "no bitmaps were found with prefix '...'" when none is found
    // (through the GUI logger). The frame list, labels and play order are shared, not copied.
    // An fps of NaN is the stage's frame rate.
    explicit StrAnimationSheet(platform::MakeKey makeKey, const platform::String& prefix,
                               const std::optional<std::vector<platform::String>>& atlasNames = std::nullopt,
                               const platform::String& id = {}, uint32_t frameDevider = 1,
                               const LabelsPtr& labels = nullptr, const FramesPtr& bitmapSequence = nullptr,
                               const PlayOrderPtr& playOrder = nullptr, double scalingFactor = NO_VALUE,
                               double fps = NAN);
    // Over frames already found (only this class can prepare them).
    StrAnimationSheet(platform::MakeKey makeKey, Prepared prepared, const platform::String& prefix,
                      const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                      const PlayOrderPtr& playOrder, double fps);
    ~StrAnimationSheet() override;

    // --- sources
    // One new texture per present bitmap, in order.
    static SheetPtr fromBitmapArray(const std::vector<platform::BitmapPtr>& bitmaps, const platform::String& id = {},
                                    uint32_t frameDevider = 1, const LabelsPtr& labelsDictionary = nullptr,
                                    const PlayOrderPtr& playOrder = nullptr, double scalingFactor = NO_VALUE);
    // The sheet of a video's frames arrives through onComplete: at once for an address and
    // factor converted before (the same sheet while it is not destroyed), otherwise when its turn
    // with the one converter has come; a video without frames answers null after a warning.
    static void fromFLV(const platform::String& address, std::function<void(SheetPtr)> onComplete,
                        std::function<void(double)> onProgress = nullptr, double scalingFactor = NO_VALUE);
    // The converter's completion for the request being converted.
    static void onCompleteConversion(std::vector<platform::BitmapDataPtr> frames);
    // A new sheet on the clip's frames and labels (made once per clip and factor argument).
    static SheetPtr fromTimelineClip(const std::shared_ptr<platform::MovieClip>& clip, const platform::String& id = {},
                                     uint32_t frameDevider = 1, double scalingFactor = NO_VALUE);

    // --- playing (a frame argument is a label or a frame number counted from 1)
    void play(bool loop = true, bool reverse = false) { startPlay(loop, reverse); }
    void jumpAndPlay(const Frame& frame, bool loop = true, bool stopAtNextFrame = true, bool reverse = false) {
        startFrom(frame, loop, stopAtNextFrame, reverse);
    }
    void jumpAndStop(const Frame& frame) { stopOn(frame); }
    void stop() { stopOn(1); }
    void pause() { pausePlay(); }

    bool advanceTime(double passedTime) override { return timedStep(passedTime); }
    bool advance() override { return displayStep(); }
    bool autoHandleAnimator() const override { return m_autoHandleAnimator; }
    void setAutoHandleAnimator(bool value) { m_autoHandleAnimator = value; }

    // New frames and rate: the timing starts over and frame 0 shows, the image fitted to it at
    // the sheet's scale.
    void initTextures(const FramesPtr& textures, double fps = NAN);

    int32_t totalFrames() const { return static_cast<int32_t>(m_frames ? m_frames->size() : 0); }
    int32_t numFrames() const { return totalFrames(); }
    const FramesPtr& frames() const { return m_frames; }
    double sheetScalingFactor() const { return m_scalingFactor; }

    // A new sheet on the same frames, labels and play order, at the stage's rate.
    std::shared_ptr<IClonable> clone() override;
    void destroy() override;

private:
    struct Prepared : SheetFrames::Found<platform::gpu::TexturePtr> {};
    static Prepared prepare(const platform::String& prefix, const std::optional<std::vector<platform::String>>& atlasNames,
                            const FramesPtr& bitmapSequence, double scalingFactor);
    static FramesPtr texturesOf(const std::vector<platform::BitmapDataPtr>& pictures);

    int32_t frameCount() const override { return totalFrames(); }
    void showFrame(int32_t index) override;
    void labelShown(const platform::String& label) override;
    void passEnded() override;
    void enterAnimator() override;
    void leaveAnimator() override;
    bool finished() const override { return m_destroyed; }

    FramesPtr m_frames;
    double m_scalingFactor = 1;
    bool m_autoHandleAnimator = true;
    bool m_destroyed = false;  // stands for the cleared self reference

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct ClipTextures {
        std::weak_ptr<GuiAnimationSheet::Frames> pictures;
        FramesPtr textures;
    };
    struct Statics {
        std::map<platform::String, SheetPtr, std::less<>> s_videoCache;
        // By the clip pictures they were made from (which live as long as their clip).
        std::map<const GuiAnimationSheet::Frames*, ClipTextures> s_clipCache;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    static std::map<platform::String, SheetPtr, std::less<>>& videoCache() { return statics().s_videoCache; }
    friend class VideoFrameRequests;
};

using StrAnimationSheetPtr = std::shared_ptr<StrAnimationSheet>;

}  // namespace pimora
