/*
 * Drives a frame counter from elapsed time and turns it into frame indexes for the virtual
 * showFrame. A start resolves its label or number to a counter value, shows that frame and enters
 * the animator; each timedStep then moves the counter within range(), and show mirrors it for
 * reverse play before showPosition maps it through the play order. The counter and the play time
 * (m_timeBase, m_steps, m_stepSize) belong together, so code that moves one has to consider the
 * other. The label map and label order are derived from m_labels and are rebuilt by arrangeLabels
 * after a change.
 */
#include "pimora/guiModule/gui/animations/SheetPlayback.hpp"

#include <algorithm>
#include <limits>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

namespace {
// Whole frames in `exact`, forgiving the rounding of a product that should be a whole number.
int64_t wholeFrames(double exact) { return static_cast<int64_t>(std::floor(exact + 1e-9)); }

platform::String quoted(const platform::String& s) { return u"\"" + s + u"\""; }
}  // namespace

platform::String SheetPlayback::Frame::text() const {
    if (auto* s = std::get_if<platform::String>(&m_value)) return *s;
    return platform::Number::toString(std::get<double>(m_value));
}

// Neither arranges the labels nor sets the timing: setUpTiming calls the pure virtual
// frameCount(), so the derived class has to call it once its frames are in place, and sectionOf
// finds no label until arrangeLabels has run.
SheetPlayback::SheetPlayback(Rules rules, uint32_t frameDevider, LabelsPtr labels, PlayOrderPtr playOrder)
    : m_rules(rules),
      m_frameDevider(frameDevider),
      m_frameCounter(frameDevider),
      m_labels(std::move(labels)),
      m_playOrder(std::move(playOrder)) {}

double SheetPlayback::stageFrameRate() {
    if (const auto& stage = GuiModuleSettings::STAGE_REF()) return stage->frameRate();
    return platform::Runtime::instance().frameRate();
}

// Needs the final frame count, since total time and last frame are derived from it: 60 frames at
// 30 fps give 2 s and last frame 59. The fallback rate itself is not checked.
void SheetPlayback::setUpTiming(double fps, double fallbackFps) {
    m_fps = std::isfinite(fps) && fps > 0 ? fps : fallbackFps;
    m_frameDuration = 1 / m_fps;
    m_totalTime = m_frameDuration * frameCount();
    m_lastFrame = frameCount() - 1;
    m_currentFrame = 0;
    setPlayTime(0);
}

// --- labels

void SheetPlayback::setLabels(LabelsPtr labels) {
    m_labels = std::move(labels);
    // Cleared here because arrangeLabels returns early for a null list and would leave the old
    // entries behind.
    m_frameToLabels.clear();
    m_labelsOrder.clear();
    arrangeLabels();
}

void SheetPlayback::arrangeLabels() {
    if (!m_labels) return;
    m_frameToLabels.clear();
    // When several labels share a frame, the one given last is the one reported for it;
    // m_labelsOrder still keeps them all.
    for (const auto& [name, frame] : *m_labels) m_frameToLabels[frame] = name;
    Labels order(m_labels->begin(), m_labels->end());
    // Sorts a copy, so m_labels keeps the order the labels were given in; the stable sort keeps
    // that order among labels on the same frame too.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    m_labelsOrder.clear();
    for (const auto& [name, frame] : order) m_labelsOrder.push_back(name);
}

std::optional<int32_t> SheetPlayback::labelFrame(const platform::String& name) const {
    if (!m_labels) return std::nullopt;
    for (const auto& [label, frame] : *m_labels)
        if (label == name) return frame;
    return std::nullopt;
}

// Both checks come before any change, so a rejected label leaves the list as it was. With no
// frames every index is rejected. The list is shared, so other holders of the pointer see the new
// label.
void SheetPlayback::submitLabel(const platform::String& name, int32_t frame) {
    if (labelFrame(name)) throw platform::Error(u"Label re-use! Label " + quoted(name) + u" is already in use.");
    if (frame < 0 || frame > frameCount() - 1)
        throw platform::Error(u"Frame number entered is less than 0 or greater than totalFrames - 1");
    if (!m_labels) m_labels = std::make_shared<Labels>();
    m_labels->emplace_back(name, frame);
    arrangeLabels();
}

// A section runs from the label's frame towards the next label in frame order, or to the last
// frame. With 10 frames, "a" at 0 and "b" at 4, "b" gives 4..9 and "a" gives 0..3 or 0..4,
// depending on sectionEndsBeforeNextLabel.
PlaySection SheetPlayback::sectionOf(const platform::String& label) const {
    auto it = std::find(m_labelsOrder.begin(), m_labelsOrder.end(), label);
    if (it == m_labelsOrder.end()) throw platform::Error(u"cant locate frame named " + quoted(label));
    const int32_t start = labelFrame(label).value_or(0);
    if (it + 1 == m_labelsOrder.end()) return PlaySection(start, frameCount() - 1);
    const int32_t next = labelFrame(*(it + 1)).value_or(0);
    // The max keeps a section from ending before it starts when the next label is on the same
    // frame: start 4 and next 4 give 4..4, not 4..3.
    return PlaySection(start, m_rules.sectionEndsBeforeNextLabel ? std::max(start, next - 1) : next);
}

SheetPlayback::Target SheetPlayback::resolve(const Frame& frame) const {
    const int32_t n = frameCount();
    // The limit applies to the number as given, counted from 1: a play order of 5 entries accepts
    // up to 4 under playOrderLimitIsLastIndex, otherwise up to 5.
    const double limit = !m_playOrder                       ? static_cast<double>(n)
                         : m_rules.playOrderLimitIsLastIndex ? static_cast<double>(m_playOrder->size()) - 1
                                                             : static_cast<double>(m_playOrder->size());
    const platform::String* text = std::get_if<platform::String>(&frame.value());
    // Labels are tried first, so a label "3" on frame 7 yields position 7, while the text "3"
    // without such a label yields position 2.
    if (text && m_labels) {
        if (auto f = labelFrame(*text)) return Target{true, *f, *text};
    }
    const double number = text ? platform::Number::fromString(*text) : std::get<double>(frame.value());
    if (std::isnan(number)) throw platform::Error(u"Frame label '" + frame.text() + u"' not found.");
    double m = platform::Number::toInteger(number);
    if (m > limit)
        throw platform::Error(u"Cant go to frame number '" + platform::Number::toString(m) +
                              u"'. animation length is '" + platform::Number::toString(n - 1) + u"' frames.");
    // Frame 0 is taken as frame 1, so both give position 0; this has to precede the subtraction
    // below, which would otherwise yield -1.
    if (m == 0) m = 1;
    if (m < 0)
        throw platform::Error(u"Cant go to frame number '" + platform::Number::toString(m) +
                              u"'. animation frames start at '1'!");
    return Target{false, static_cast<int32_t>(m) - 1, {}};
}

// --- playing

int32_t SheetPlayback::sequenceLength() const {
    return m_playOrder ? static_cast<int32_t>(m_playOrder->size()) : frameCount();
}

void SheetPlayback::setPlayTime(int32_t frame) {
    m_timeBase = frame;
    m_steps = 0;
}

// Multiplies the step count instead of adding up times, so rounding errors do not accumulate. At
// 15 fps with 1/30 s steps, one step gives 0.5 and counts as 0 durations, two steps give 1.
int64_t SheetPlayback::wholeDurations() const {
    return m_timeBase + wholeFrames(static_cast<double>(m_steps) * m_stepSize * m_fps);
}

void SheetPlayback::setCurrentFrame(int32_t value) {
    m_currentFrame = value;
    setPlayTime(value);
}

// Leaves the counter alone, so play goes on from wherever it stands, for instance after a pause;
// only the section is dropped, which widens the range to the whole sequence.
void SheetPlayback::startPlay(bool loop, bool reverse) {
    m_reverse = reverse;
    m_currentlyPlayedSection.reset();
    begin(loop);
}

void SheetPlayback::startFrom(const Frame& frame, bool loop, bool stopAtNextFrame, bool reverse) {
    m_reverse = reverse;
    const Target target = resolve(frame);
    if (target.isLabel) {
        m_currentFrame = target.position;
        setPlayTime(m_currentFrame);
        if (stopAtNextFrame) {
            const PlaySection section = sectionOf(target.label);
            if (reverse) {
                // Backwards from the section's end to the label's own frame, in the mirrored
                // positions that reverse play shows.
                const int32_t last = sequenceLength() - 1;
                // In a sequence of 10 with section 2..4, last is 9 and the mirrored section is
                // 5..7. The counter still runs upwards from 5 to 7, and show turns that into
                // positions 4, 3, 2.
                m_currentlyPlayedSection = PlaySection(last - section.end(), last - section.start());
                m_currentFrame = last - section.end();
                setPlayTime(m_currentFrame);
            } else {
                m_currentlyPlayedSection = section;
            }
        } else {
            m_currentlyPlayedSection.reset();
        }
    } else {
        m_currentlyPlayedSection.reset();
        m_currentFrame = target.position;
        setPlayTime(m_currentFrame);
    }
    begin(loop);
}

void SheetPlayback::begin(bool loop) {
    if (finished()) return;
    m_loop = loop;
    m_frameCounter = m_frameDevider;
    m_isPlaying = true;
    // The starting frame is shown at once, not on the first step, so that step can already move on
    // to the next frame.
    show(m_currentFrame);
    enterAnimator();
}

// Resolves first, so an invalid frame raises its error before play is disturbed. The target goes
// to showPosition directly and is therefore not mirrored, even if the last play was in reverse.
void SheetPlayback::stopOn(const Frame& frame) {
    const Target target = resolve(frame);
    m_currentFrame = target.position;
    m_isPlaying = false;
    setPlayTime(0);
    if (!finished()) leaveAnimator();
    showPosition(m_currentFrame);
}

void SheetPlayback::pausePlay() {
    m_isPlaying = false;
    setPlayTime(0);
    if (!finished()) leaveAnimator();
}

// The clamps keep a section inside the sequence, which a play order may make shorter than the
// frame list: 4..9 in a sequence of 6 becomes 4..5. An empty sequence gives 0..0.
SheetPlayback::Range SheetPlayback::range() const {
    const int32_t len = sequenceLength();
    int32_t start = m_currentlyPlayedSection ? m_currentlyPlayedSection->start() : 0;
    int32_t end = m_currentlyPlayedSection ? m_currentlyPlayedSection->end() : len - 1;
    start = std::clamp(start, 0, std::max(len - 1, 0));
    end = std::clamp(end, start, std::max(len - 1, 0));
    return {start, end};
}

// The counter moves on when the play time passes the end of the frame it is at, so after a
// pause or a stop (play time 0) it stays where it is until the time has caught up with it.
bool SheetPlayback::timedStep(double passedTime) {
    if (finished() || frameCount() == 0 || !m_isPlaying || passedTime == 0) {
        if (passedTime != 0 || m_rules.zeroStepStops) m_isPlaying = false;
        return false;
    }
    // m_steps can only be multiplied by one step size, so when the size changes the whole
    // durations reached so far become the new base and counting restarts. The fraction of a
    // duration in progress is dropped.
    if (passedTime != m_stepSize) {
        setPlayTime(static_cast<int32_t>(std::min<int64_t>(wholeDurations(), std::numeric_limits<int32_t>::max())));
        m_stepSize = passedTime;
    }
    ++m_steps;
    const auto [start, end] = range();
    if (m_currentFrame < start || m_currentFrame > end) m_currentFrame = start;
    const int64_t elapsed = wholeDurations();
    bool passOver = false, wrapped = false;
    // Frame k is over once k + 1 durations have elapsed. At 30 fps with 1/30 s steps the counter
    // moves by one per step; at 60 fps the first step gives 2 durations and takes it from 0 to 2.
    while (elapsed >= int64_t{m_currentFrame} + 1) {
        if (m_currentFrame == end) {
            if (!m_loop) {
                passOver = true;
            } else {
                m_currentFrame = start;
                // The time has to go back with the counter, or the old elapsed value would rush
                // the next pass to its end. The break below limits a step to one wrap.
                setPlayTime(start);
                wrapped = true;
            }
            break;
        }
        ++m_currentFrame;
    }
    // At one frame or less per step every frame of a pass shows once, the last one included:
    // the pass ends when its time is up, and a loop goes back to its first frame at once.
    if (passedTime * m_fps <= 1 + 1e-9) {
        if (passOver) {
            // The counter rewinds without being shown, so the last frame stays visible while a
            // later startPlay begins at the start. endPass runs first, so passEnded already finds
            // the sheet not playing.
            m_currentFrame = start;
            endPass();
            passEnded();
            return false;
        }
        if (wrapped) passEnded();
        show(m_currentFrame);
        reportLabel(m_currentFrame);
        return true;
    }
    // Above that a step covers several frames, and the display step ends the pass as soon as
    // the counter reaches the end.
    return displayStep();
}

void SheetPlayback::endPass() {
    m_isPlaying = false;
    setPlayTime(0);
}

bool SheetPlayback::displayStep() {
    if (finished() || frameCount() == 0) return false;
    const auto [start, end] = range();
    if (m_currentFrame >= end) {
        m_currentFrame = start;
        passEnded();
        if (!m_loop) {
            endPass();
            return false;
        }
    }
    show(m_currentFrame);
    reportLabel(m_currentFrame);
    return true;
}

void SheetPlayback::show(int32_t counter) {
    const int32_t len = sequenceLength();
    const int32_t position = m_reverse ? (len - 1) - counter : counter;
    showPosition(position);
}

void SheetPlayback::showPosition(int32_t position) {
    if (finished()) return;
    const int32_t len = sequenceLength();
    const bool inSequence = position >= 0 && position < len;
    // The position is checked before it indexes the play order, and the entry found there is
    // checked again below, since an order may name a frame that does not exist.
    const int32_t index = !inSequence ? -1 : m_playOrder ? (*m_playOrder)[size_t(position)] : position;
    if (index < 0 || index >= frameCount()) {
        if (!m_rules.strictFrames) return;
        throw platform::RangeError(u"Frame " + platform::Number::toString(inSequence ? index : position) +
                                   u" is not a frame of the animation (" + platform::Number::toString(frameCount()) +
                                   u" frames)");
    }
    showFrame(index);
}

void SheetPlayback::reportLabel(int32_t counter) {
    if (!m_labels) return;
    auto it = m_frameToLabels.find(counter);
    if (it != m_frameToLabels.end()) labelShown(it->second);
}

void SheetPlayback::completeLater(const std::shared_ptr<platform::EventDispatcher>& sheet) {
    // Listeners are checked when the pass ends, so one added during the delay does not cause an
    // event. The timer holds only a weak pointer and does not keep the sheet alive; the lock does
    // so during the dispatch.
    if (!sheet->hasEventListener(platform::EventType::COMPLETE)) return;
    std::weak_ptr<platform::EventDispatcher> weak = sheet;
    // The sheet is this playback: while `weak` holds, so does `this`.
    TimerUtils::setTimeOut(
        [weak, this] {
            auto self = weak.lock();
            if (self && !finished()) self->dispatchEvent(std::make_shared<platform::Event>(platform::EventType::COMPLETE));
        },
        50);
}

// Resetting the pointers gives up only this sheet's share of the labels and play order. Afterwards
// sequenceLength() falls back to frameCount(), and the counter and timing values stay as they
// were.
void SheetPlayback::dropPlayback() {
    m_isPlaying = false;
    m_labels.reset();
    m_playOrder.reset();
    m_currentlyPlayedSection.reset();
    m_frameToLabels.clear();
    m_labelsOrder.clear();
}

}  // namespace pimora
