#pragma once
// A frame animation shown as an element: a list of bitmap data frames shown one after another
// in the element's one bitmap, timed by elapsed time. The animator steps it 1/30 s per display
// frame; labels, sections, reverse play and the timing are SheetPlayback's.
//
// Frames come from the images of sprite atlases whose names share a prefix, from a list of
// bitmaps or bitmap data, from the frames of a multi-frame clip (rasterised once per clip and
// factor), or from a video (grabbed once per address and factor). Frames are shared, never
// copied. Labels name frames (indices from 0); playing from a label can stop at the next label
// (a section), in reverse from the next label's frame back to the label's. Labelled steps raise
// GuiFrameEvent "frame_played"; the end of each pass raises "complete" 50 ms later, when
// someone listened as the pass ended.
//
// disposeBitmapDataAfterPlay releases a frame once the next one replaces it, but only frames of
// a list the sheet was handed that nothing else holds: atlas, clip and video frames and the
// frames of cloned sheets are shared and never released.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "pimora/guiModule/gui/animations/SheetFrames.hpp"
#include "pimora/guiModule/gui/animations/SheetPlayback.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/interfaces/IClonable.hpp"
#include "pimora/interfaces/ITimeManageable.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class GuiAnimationSheet : public GuiBitmap, public ITimeManageable, public IClonable, public SheetPlayback {
    struct Prepared;

public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 4294967295u;

    using Frames = std::vector<platform::BitmapDataPtr>;
    using FramesPtr = std::shared_ptr<Frames>;
    using SheetPtr = std::shared_ptr<GuiAnimationSheet>;

    // Raises "prefix's length must be provided and length must be longer than 0" for an empty
    // prefix without frames, and "no bitmaps were found with prefix '...'" when no frame is
    // found (both through the GUI logger). An fps of NaN is the stage's frame rate.
    explicit GuiAnimationSheet(platform::MakeKey makeKey, const platform::String& prefix,
                               const std::optional<std::vector<platform::String>>& atlasNames = std::nullopt,
                               const platform::String& id = {}, uint32_t frameDevider = 1,
                               const LabelsPtr& labels = nullptr, const FramesPtr& bitmapSequence = nullptr,
                               const PlayOrderPtr& playOrder = nullptr, double scalingFactor = NO_VALUE,
                               double fps = NAN);
    // Over frames already found (only this class can prepare them).
    GuiAnimationSheet(platform::MakeKey makeKey, Prepared prepared, const platform::String& prefix,
                      const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                      const PlayOrderPtr& playOrder, double fps);
    ~GuiAnimationSheet() override;

    // --- sources
    static SheetPtr byFps(const platform::String& prefix,
                          const std::optional<std::vector<platform::String>>& atlasNames = std::nullopt,
                          double fps = NAN, const LabelsPtr& labels = nullptr, const PlayOrderPtr& playOrder = nullptr,
                          double scalingFactor = NO_VALUE, const platform::String& id = {});
    // The empty atlas name is the default atlas.
    static SheetPtr fromSingleAtlas(const platform::String& prefix, const platform::String& atlasName,
                                    double fps = NAN, const LabelsPtr& labels = nullptr,
                                    const PlayOrderPtr& playOrder = nullptr, double scalingFactor = NO_VALUE,
                                    const platform::String& id = {});
    static SheetPtr fromBitmapSequence(const FramesPtr& bitmapDataList, double fps = NAN,
                                       const LabelsPtr& labels = nullptr, const PlayOrderPtr& playOrder = nullptr,
                                       double scalingFactor = NO_VALUE, const platform::String& id = {});
    // The data of every present bitmap, in order (absent entries skipped), at the stage's rate.
    static SheetPtr fromBitmapArray(const std::vector<platform::BitmapPtr>& bitmaps, const platform::String& id = {},
                                    uint32_t frameDevider = 1, const LabelsPtr& labels = nullptr,
                                    const PlayOrderPtr& playOrder = nullptr, double scalingFactor = NO_VALUE);
    // The sheet of a video's frames arrives through onComplete: at once, before the call
    // returns, for an address and factor converted before (the same sheet object every time);
    // otherwise once the one converter has converted it, requests taking their turn. A video
    // that yields no frames answers with null and a warning.
    static void fromFLV(const platform::String& address, std::function<void(SheetPtr)> onComplete,
                        std::function<void(double)> onProgress = nullptr, double scalingFactor = NO_VALUE);
    // The converter's completion for the request being converted.
    static void onCompleteConversion(std::vector<platform::BitmapDataPtr> frames);
    // A sheet of every frame of the clip (frames 1 to its count; a label marks the index of the
    // frame that carries it), rasterised once per clip and factor argument and shared.
    static SheetPtr fromClip(const std::shared_ptr<platform::MovieClip>& clip, const platform::String& id = {},
                             uint32_t frameDevider = 1, double scalingFactor = NO_VALUE);
    // A clip's frames and labels, rasterised once per clip and factor argument (unset included)
    // and shared; the GPU sheet makes its textures from them.
    struct ClipRecord {
        LabelsPtr Labels;
        FramesPtr BitmapSequence;
    };
    static const ClipRecord& clipFrames(const std::shared_ptr<platform::MovieClip>& clip, double scalingFactor = NO_VALUE);
    // The union of the clip's bounds over all its frames, as whole numbers.
    static platform::Rectangle getMaxRect(platform::MovieClip& clip);

    // --- playing
    void play(bool loop = true, bool reverse = false) { startPlay(loop, reverse); }
    void playFrom(const Frame& frame, bool loop = true, bool stopAtNextFrame = true, bool reverse = false) {
        startFrom(frame, loop, stopAtNextFrame, reverse);
    }
    void stopAt(const Frame& frame) { stopOn(frame); }
    void stop() { stopOn(1); }
    void pause() { pausePlay(); }

    // One timed step; false when the sheet no longer plays.
    bool advanceTime(double passedTime) override { return timedStep(passedTime); }
    // One display step without timing: at the end of the play's range the counter goes back
    // to its start with the completion scheduled (false, and no longer playing, when the play
    // does not loop); then the counter's frame shows.
    bool advance() override { return displayStep(); }

    int32_t totalFrames() const { return static_cast<int32_t>(m_animVector ? m_animVector->size() : 0); }
    int32_t numFrames() const { return totalFrames(); }
    bool autoHandleAnimator() const override { return m_autoHandleAnimator; }
    void setAutoHandleAnimator(bool value) { m_autoHandleAnimator = value; }
    const FramesPtr& frames() const { return m_animVector; }

    bool disposeBitmapDataAfterPlay = false;

    std::shared_ptr<IClonable> clone() override;
    SheetPtr cloneSheet();
    void destroy() override;

private:
    struct Prepared : SheetFrames::Found<platform::BitmapDataPtr> {};
    struct ClipEntry {
        std::weak_ptr<platform::MovieClip> clip;
        std::map<double, ClipRecord> byFactor;
    };
    static Prepared prepare(const platform::String& prefix, const std::optional<std::vector<platform::String>>& atlasNames,
                            const FramesPtr& bitmapSequence, double scalingFactor);

    int32_t frameCount() const override { return totalFrames(); }
    void showFrame(int32_t index) override;
    void labelShown(const platform::String& label) override;
    void passEnded() override;
    void enterAnimator() override;
    void leaveAnimator() override;
    bool finished() const override { return m_destroyed; }

    bool m_autoHandleAnimator = true;
    FramesPtr m_animVector;
    double m_scalingFactor = 1;
    bool m_destroyed = false;  // stands for the cleared self reference
    // Whether the frames are a list handed to this sheet alone (released after play only then).
    bool m_ownsFrames = false;
    platform::BitmapDataPtr m_shown;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::map<platform::String, SheetPtr, std::less<>> s_videoCache;
        std::map<const platform::MovieClip*, ClipEntry> s_clipCache;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    static std::map<platform::String, SheetPtr, std::less<>>& videoCache() { return statics().s_videoCache; }
    friend class VideoFrameRequests;
};

using GuiAnimationSheetPtr = std::shared_ptr<GuiAnimationSheet>;

}  // namespace pimora
