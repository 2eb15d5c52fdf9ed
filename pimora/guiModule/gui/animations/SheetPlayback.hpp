#pragma once
// The playing of a frame animation, whatever its frames are: the frame counter, labels and
// label sections, the play order, reverse play, looping and the timing. Both animation sheets
// (the display tree's GuiAnimationSheet and the GPU layer's StrAnimationSheet) play through it
// and only say how a frame is shown, how a label and the end of a pass are reported and how
// they enter and leave the animator.
//
// Timing: the frame shown follows from the whole frame durations elapsed since the play time
// was last set, counted from the number of steps taken (not from summed floating-point time),
// so at the sheet's own rate or below every frame of a pass is shown once, the last one
// included, and a loop goes on with its first frame once (above 30 fps one 1/30 s step may
// cover several frames).
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "pimora/guiModule/gui/animations/descriptors/PlaySection.hpp"
#include "platform/core/String.hpp"

namespace platform {
class EventDispatcher;
}

namespace pimora {

class SheetPlayback {
public:
    // Label -> frame index, in the order the labels were given.
    using Labels = std::vector<std::pair<platform::String, int32_t>>;
    using LabelsPtr = std::shared_ptr<Labels>;
    using PlayOrder = std::vector<int32_t>;
    using PlayOrderPtr = std::shared_ptr<const PlayOrder>;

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

    // Where the two sheets differ.
    struct Rules {
        // A label's section ends on the frame before the next label (else on the next label's own).
        bool sectionEndsBeforeNextLabel = false;
        // With a play order, frame numbers go up to its length - 1 (else up to its length).
        bool playOrderLimitIsLastIndex = false;
        // A frame to show that does not exist raises a RangeError (else nothing is shown).
        bool strictFrames = false;
        // A timed step of 0 s ends the play (else it answers false and the play goes on, so an
        // owner that steps the sheet itself can pass 0 now and then).
        bool zeroStepStops = true;
    };

    virtual ~SheetPlayback() = default;

    // Raises "Label re-use! ..." for a name in use and "Frame number entered is less than 0 or
    // greater than totalFrames - 1" for an index outside 0..n-1.
    void submitLabel(const platform::String& name, int32_t frame);

    int32_t lastFrame() const { return m_lastFrame; }
    int32_t currentFrame() const { return m_currentFrame; }
    // No checks: a frame that does not exist is found out when it is shown.
    void setCurrentFrame(int32_t value);
    void setFrameDivider(uint32_t value) { m_frameDevider = value; }
    uint32_t frameDivider() const { return m_frameDevider; }
    bool loop() const { return m_loop; }
    void setLoop(bool value) { m_loop = value; }
    bool isPlaying() const { return m_isPlaying; }
    bool reversed() const { return m_reverse; }
    double frameDuration() const { return m_frameDuration; }
    double totalTime() const { return m_totalTime; }
    const std::optional<PlaySection>& currentlyPlayedSection() const { return m_currentlyPlayedSection; }
    const std::vector<platform::String>& labelsOrder() const { return m_labelsOrder; }
    const LabelsPtr& labels() const { return m_labels; }
    const PlayOrderPtr& playOrder() const { return m_playOrder; }

protected:
    SheetPlayback(Rules rules, uint32_t frameDevider, LabelsPtr labels, PlayOrderPtr playOrder);

    // --- what the sheet says
    virtual int32_t frameCount() const = 0;
    // Shows frame `index` of the sheet's list (0 <= index < frameCount()).
    virtual void showFrame(int32_t index) = 0;
    // The current frame carries this label.
    virtual void labelShown(const platform::String& label) = 0;
    // A pass came to its end (the sheet schedules its completion).
    virtual void passEnded() = 0;
    virtual void enterAnimator() = 0;
    virtual void leaveAnimator() = 0;
    // After destroy nothing plays.
    virtual bool finished() const = 0;

    // The display-tree stage's frame rate (the runtime's before there is a stage).
    static double stageFrameRate();
    // The rate (NaN or 0 or less: `fallbackFps`), the frame duration and the total time; the
    // counter and the play time back to the first frame.
    void setUpTiming(double fps, double fallbackFps);
    // Rebuilds the frame-to-label map and the label order (names by frame, ascending).
    void arrangeLabels();
    void setLabels(LabelsPtr labels);

    void startPlay(bool loop, bool reverse);
    void startFrom(const Frame& frame, bool loop, bool stopAtNextFrame, bool reverse);
    void stopOn(const Frame& frame);
    void pausePlay();
    // One timed step (false when the sheet no longer plays) and one display step.
    bool timedStep(double passedTime);
    bool displayStep();
    // What destroy lets go of.
    void dropPlayback();

    int32_t sequenceLength() const;
    // The sheet's completion event 50 ms after the end of a pass, when someone listens now;
    // none once the sheet is destroyed.
    void completeLater(const std::shared_ptr<platform::EventDispatcher>& sheet);

private:
    std::optional<int32_t> labelFrame(const platform::String& name) const;
    // The frame argument as a label's frame or a step position (number - 1).
    struct Target {
        bool isLabel;
        int32_t position;
        platform::String label;
    };
    Target resolve(const Frame& frame) const;
    PlaySection sectionOf(const platform::String& label) const;
    void begin(bool loop);
    // Shows the counter's frame: mirrored in reverse play, through the play order.
    void show(int32_t counter);
    // Shows the frame at a position of the sequence (through the play order).
    void showPosition(int32_t position);
    void reportLabel(int32_t counter);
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

    Rules m_rules;
    bool m_loop = false;
    int32_t m_currentFrame = 0;
    uint32_t m_frameDevider = 1;
    uint32_t m_frameCounter = 1;
    LabelsPtr m_labels;
    std::map<int32_t, platform::String> m_frameToLabels;
    PlayOrderPtr m_playOrder;
    std::optional<PlaySection> m_currentlyPlayedSection;
    bool m_reverse = false;
    int32_t m_lastFrame = 0;
    bool m_isPlaying = false;
    double m_frameDuration = 0;
    double m_fps = 30;
    double m_totalTime = 0;
    std::vector<platform::String> m_labelsOrder;
    // The play time: whole durations when it was last set, the steps taken since and their size.
    int64_t m_timeBase = 0;
    uint64_t m_steps = 0;
    double m_stepSize = 0;
};

}  // namespace pimora
