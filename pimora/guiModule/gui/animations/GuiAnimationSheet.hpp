#pragma once
// A frame animation shown as an element: a list of bitmap data frames shown one after another
// in the element's one bitmap, timed by elapsed time. The animator steps it 1/30 s per display
// frame; the frame shown follows from the whole frame durations elapsed since the play started,
// counted from the number of steps (not from summed floating-point time), so at the sheet's own
// rate or below every frame of a pass is shown once, the last one included, and a loop goes on
// with its first frame once (above 30 fps one step may cover several frames).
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

#include "pimora/guiModule/gui/animations/descriptors/PlaySection.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/interfaces/IClonable.hpp"
#include "pimora/interfaces/ITimeManageable.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class FLVConverter;

class GuiAnimationSheet : public GuiBitmap, public ITimeManageable, public IClonable {
    struct Prepared;

public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 4294967295u;

    using Frames = std::vector<platform::BitmapDataPtr>;
    using FramesPtr = std::shared_ptr<Frames>;
    // Label -> frame index, in the order the labels were given.
    using Labels = std::vector<std::pair<platform::String, int32_t>>;
    using LabelsPtr = std::shared_ptr<Labels>;
    using PlayOrder = std::vector<int32_t>;
    using PlayOrderPtr = std::shared_ptr<const PlayOrder>;
    using SheetPtr = std::shared_ptr<GuiAnimationSheet>;

    // A frame argument: a label, or a frame number counted from 1 (a text that reads as a
    // number counts as one unless it is a label).
    class Frame {
    public:
        Frame(platform::String label) : m_value(std::move(label)) {}
        Frame(const char16_t* label) : m_value(platform::String(label)) {}
        Frame(double number) : m_value(number) {}
        Frame(int number) : m_value(static_cast<double>(number)) {}
        const std::variant<platform::String, double>& value() const { return m_value; }
        platform::String text() const;

    private:
        std::variant<platform::String, double> m_value;
    };

    // Raises "prefix's length must be provided and length must be longer than 0" for an empty
    // prefix without frames, and "no bitmaps were found with prefix '...'" when no frame is
    // found (both through the GUI logger). An fps of NaN is the stage's frame rate.
    explicit GuiAnimationSheet(const platform::String& prefix,
                               const std::optional<std::vector<platform::String>>& atlasNames = std::nullopt,
                               const platform::String& id = {}, uint32_t frameDevider = 1,
                               const LabelsPtr& labels = nullptr, const FramesPtr& bitmapSequence = nullptr,
                               const PlayOrderPtr& playOrder = nullptr, double scalingFactor = NO_VALUE,
                               double fps = NAN);
    // Over frames already found (only this class can prepare them).
    GuiAnimationSheet(Prepared prepared, const platform::String& prefix, const platform::String& id,
                      uint32_t frameDevider, const LabelsPtr& labels, const PlayOrderPtr& playOrder, double fps);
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
    // The union of the clip's bounds over all its frames, as whole numbers.
    static platform::Rectangle getMaxRect(platform::MovieClip& clip);

    // --- playing
    void play(bool loop = true, bool reverse = false);
    void playFrom(const Frame& frame, bool loop = true, bool stopAtNextFrame = true, bool reverse = false);
    void stopAt(const Frame& frame);
    void stop();
    void pause();
    // Raises "Label re-use! ..." for a name in use and "Frame number entered is less than 0 or
    // greater than totalFrames - 1" for an index outside 0..n-1.
    void submitLabel(const platform::String& name, int32_t frame);

    // One timed step; false when the sheet no longer plays.
    bool advanceTime(double passedTime) override;
    // One display step without timing: at the end of the play's range the counter goes back
    // to its start with the completion scheduled (false, and no longer playing, when the play
    // does not loop); then the counter's frame shows.
    bool advance() override;

    int32_t totalFrames() const { return static_cast<int32_t>(m_animVector ? m_animVector->size() : 0); }
    int32_t numFrames() const { return totalFrames(); }
    int32_t lastFrame() const { return m_lastFrame; }
    int32_t currentFrame() const { return m_currentFrame; }
    void setCurrentFrame(int32_t value);
    void setFrameDivider(uint32_t value) { m_frameDevider = value; }
    bool autoHandleAnimator() const override { return m_autoHandleAnimator; }
    void setAutoHandleAnimator(bool value) { m_autoHandleAnimator = value; }
    bool isPlaying() const { return m_isPlaying; }
    bool reversed() const { return m_reverse; }
    double frameDuration() const { return m_frameDuration; }
    double totalTime() const { return m_totalTime; }
    const std::optional<PlaySection>& currentlyPlayedSection() const { return m_currentlyPlayedSection; }
    const std::vector<platform::String>& labelsOrder() const { return m_labelsOrder; }
    const FramesPtr& frames() const { return m_animVector; }
    const LabelsPtr& labels() const { return m_labels; }

    bool disposeBitmapDataAfterPlay = false;

    std::shared_ptr<IClonable> clone() override;
    SheetPtr cloneSheet();
    void destroy() override;

private:
    struct Prepared {
        FramesPtr frames;
        double scalingFactor;
        bool owned;
    };
    struct ClipRecord {
        LabelsPtr Labels;
        FramesPtr BitmapSequence;
    };
    struct ClipEntry {
        std::weak_ptr<platform::MovieClip> clip;
        std::map<double, ClipRecord> byFactor;
    };
    struct VideoRequest {
        platform::String key;
        platform::String address;
        double factor;
        std::vector<std::function<void(SheetPtr)>> callbacks;
        std::function<void(double)> onProgress;
    };

    static Prepared prepare(const platform::String& prefix, const std::optional<std::vector<platform::String>>& atlasNames,
                            const FramesPtr& bitmapSequence, double scalingFactor);
    static double stageFrameRate();

    void arrangeLabels();
    std::optional<int32_t> labelFrame(const platform::String& name) const;
    // The frame argument as a label's frame or a step position (number - 1).
    struct Target {
        bool isLabel;
        int32_t position;
        platform::String label;
    };
    Target resolve(const Frame& frame) const;
    PlaySection sectionOf(const platform::String& label) const;
    int32_t sequenceLength() const;
    void startPlaying(bool loop);
    void show(int32_t counter);
    void dispatchLabel(int32_t counter);
    void scheduleCompletion();
    struct Range {
        int32_t start;
        int32_t end;
    };
    // The counter values of the play: the section's, or the whole sequence.
    Range range() const;
    // The play time, as a frame's start (whole durations), with no step taken since.
    void setPlayTime(int32_t frame);
    // Whole frame durations in the play time.
    int64_t wholeDurations() const;
    // The end of a pass that does not loop: not playing, play time 0.
    void endPass();
    // Wraps at the end (scheduling the completion, and ending a pass that does not loop),
    // then shows the counter's frame and reports its label; false when the pass ended.
    bool displayStep();
    static void startNextConversion();

    bool m_autoHandleAnimator = true;
    bool m_loop = false;
    FramesPtr m_animVector;
    int32_t m_currentFrame = 0;
    uint32_t m_frameDevider = 1;
    uint32_t m_frameCounter = 1;
    LabelsPtr m_labels;
    std::map<int32_t, platform::String> m_frameToLabels;
    PlayOrderPtr m_playOrder;
    double m_scalingFactor = 1;
    std::optional<PlaySection> m_currentlyPlayedSection;
    bool m_reverse = false;
    int32_t m_lastFrame = 0;
    bool m_destroyed = false;  // stands for the cleared self reference
    bool m_isPlaying = false;
    double m_frameDuration = 0;
    double m_fps = 30;
    double m_totalTime = 0;
    std::vector<platform::String> m_labelsOrder;
    // Whether the frames are a list handed to this sheet alone (released after play only then).
    bool m_ownsFrames = false;
    // The play time: whole durations when it was last set, the steps taken since and their size.
    int64_t m_timeBase = 0;
    uint64_t m_steps = 0;
    double m_stepSize = 0;
    platform::BitmapDataPtr m_shown;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::shared_ptr<FLVConverter> s_converter;
        std::vector<VideoRequest> s_videoRequests;  // the front one is converting
        std::map<platform::String, SheetPtr, std::less<>> s_videoCache;
        std::map<const platform::MovieClip*, ClipEntry> s_clipCache;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

using GuiAnimationSheetPtr = std::shared_ptr<GuiAnimationSheet>;

}  // namespace pimora
