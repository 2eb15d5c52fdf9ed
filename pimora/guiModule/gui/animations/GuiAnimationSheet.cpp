#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/gui/animations/FLVConverter.hpp"
#include "pimora/guiModule/gui/animations/event/GuiFrameEvent.hpp"
#include "pimora/guiModule/gui/bitmap/AtlasPictures.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiAnimationSheet, u"guiModule.gui.animations::GuiAnimationSheet",
                           &GuiBitmap::staticClassInfo())

namespace {
// Whole frames in `exact`, forgiving the rounding of a product that should be a whole number.
int64_t wholeFrames(double exact) { return static_cast<int64_t>(std::floor(exact + 1e-9)); }

platform::String quoted(const platform::String& s) { return u"\"" + s + u"\""; }
}  // namespace

platform::String GuiAnimationSheet::Frame::text() const {
    if (auto* s = std::get_if<platform::String>(&m_value)) return *s;
    return platform::Number::toString(std::get<double>(m_value));
}

// --- construction

GuiAnimationSheet::Prepared GuiAnimationSheet::prepare(const platform::String& prefix,
                                                       const std::optional<std::vector<platform::String>>& atlasNames,
                                                       const FramesPtr& bitmapSequence, double scalingFactor) {
    auto logger = GuiModuleStatus::logger();
    const platform::String& where = staticClassInfo().qualifiedName();
    if (prefix.empty() && !bitmapSequence)
        logger->exception(u"prefix's length must be provided and length must be longer than 0", where);
    const double factor = scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
    Prepared p{bitmapSequence, factor, static_cast<bool>(bitmapSequence)};
    if (!bitmapSequence) {
        std::vector<BitmapDataDesc> descs;
        if (!atlasNames || atlasNames->empty()) {
            if (auto seq = AtlasPictures::frames(prefix, u"", true, factor)) descs = std::move(*seq);
        } else {
            bool resort = false;
            for (size_t i = 0; i < atlasNames->size(); ++i) {
                const platform::String& atlas = (*atlasNames)[i];
                auto seq = AtlasPictures::frames(prefix, atlas, true, factor);
                if (!seq) {
                    logger->warn(u"Sprite atlas with name " + quoted(atlas) + u" does not contain assets with prefix " +
                                     quoted(prefix),
                                 u"GuiAnimationSheet");
                    continue;
                }
                descs.insert(descs.end(), seq->begin(), seq->end());
                if (i > 0) resort = true;
            }
            if (resort)
                std::stable_sort(descs.begin(), descs.end(),
                                 [](const BitmapDataDesc& a, const BitmapDataDesc& b) { return a.data < b.data; });
        }
        p.frames = std::make_shared<Frames>();
        for (auto& d : descs) p.frames->push_back(std::move(d.bitmapdata));
    }
    if (!p.frames || p.frames->empty()) logger->exception(u"no bitmaps were found with prefix '" + prefix + u"'", where);
    return p;
}

double GuiAnimationSheet::stageFrameRate() {
    if (const auto& stage = GuiModuleSettings::STAGE_REF()) return stage->frameRate();
    return platform::Runtime::instance().frameRate();
}

GuiAnimationSheet::GuiAnimationSheet(const platform::String& prefix,
                                     const std::optional<std::vector<platform::String>>& atlasNames,
                                     const platform::String& id, uint32_t frameDevider, const LabelsPtr& labels,
                                     const FramesPtr& bitmapSequence, const PlayOrderPtr& playOrder,
                                     double scalingFactor, double fps)
    : GuiAnimationSheet(prepare(prefix, atlasNames, bitmapSequence, scalingFactor), prefix, id, frameDevider, labels,
                        playOrder, fps) {}

GuiAnimationSheet::GuiAnimationSheet(Prepared prepared, const platform::String& prefix, const platform::String& id,
                                     uint32_t frameDevider, const LabelsPtr& labels, const PlayOrderPtr& playOrder,
                                     double fps)
    : GuiBitmap(std::nullopt, u"", NO_VALUE, NO_VALUE, NO_VALUE, id,
                platform::make<platform::Bitmap>(prepared.frames->front())),
      m_animVector(prepared.frames),
      m_frameDevider(frameDevider),
      m_frameCounter(frameDevider),
      m_labels(labels),
      m_playOrder(playOrder),
      m_scalingFactor(prepared.scalingFactor),
      m_ownsFrames(prepared.owned) {
    const int32_t n = totalFrames();
    m_shown = m_animVector->front();
    if (!prefix.empty())
        logger()->info(u"found " + platform::Number::toString(n) + u" bitmaps with prefix '" + prefix + u"'");
    arrangeLabels();
    setSmoothing(true);
    m_lastFrame = n - 1;
    m_fps = std::isfinite(fps) && fps > 0 ? fps : stageFrameRate();
    m_frameDuration = 1 / m_fps;
    m_totalTime = m_frameDuration * n;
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
    auto frames = std::make_shared<Frames>();
    for (const auto& b : bitmaps)
        if (b) frames->push_back(b->bitmapData());
    return platform::make<GuiAnimationSheet>(u"", std::nullopt, id, frameDevider, labels, frames, playOrder,
                                             scalingFactor, NAN);
}

// --- labels

void GuiAnimationSheet::arrangeLabels() {
    if (!m_labels) return;
    m_frameToLabels.clear();
    for (const auto& [name, frame] : *m_labels) m_frameToLabels[frame] = name;
    std::vector<std::pair<platform::String, int32_t>> order(m_labels->begin(), m_labels->end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    m_labelsOrder.clear();
    for (const auto& [name, frame] : order) m_labelsOrder.push_back(name);
}

std::optional<int32_t> GuiAnimationSheet::labelFrame(const platform::String& name) const {
    if (!m_labels) return std::nullopt;
    for (const auto& [label, frame] : *m_labels)
        if (label == name) return frame;
    return std::nullopt;
}

void GuiAnimationSheet::submitLabel(const platform::String& name, int32_t frame) {
    if (labelFrame(name)) throw platform::Error(u"Label re-use! Label " + quoted(name) + u" is already in use.");
    if (frame < 0 || frame > totalFrames() - 1)
        throw platform::Error(u"Frame number entered is less than 0 or greater than totalFrames - 1");
    if (!m_labels) m_labels = std::make_shared<Labels>();
    m_labels->emplace_back(name, frame);
    arrangeLabels();
}

PlaySection GuiAnimationSheet::sectionOf(const platform::String& label) const {
    auto it = std::find(m_labelsOrder.begin(), m_labelsOrder.end(), label);
    if (it == m_labelsOrder.end()) throw platform::Error(u"cant locate frame named " + quoted(label));
    const int32_t start = labelFrame(label).value_or(0);
    const int32_t end = (it + 1 == m_labelsOrder.end()) ? totalFrames() - 1 : labelFrame(*(it + 1)).value_or(0);
    return PlaySection(start, end);
}

GuiAnimationSheet::Target GuiAnimationSheet::resolve(const Frame& frame) const {
    const int32_t n = totalFrames();
    const double limit = m_playOrder ? static_cast<double>(m_playOrder->size()) : n;
    const platform::String* text = std::get_if<platform::String>(&frame.value());
    if (text && m_labels) {
        if (auto f = labelFrame(*text)) return Target{true, *f, *text};
    }
    const double number = text ? platform::Number::fromString(*text) : std::get<double>(frame.value());
    if (std::isnan(number)) throw platform::Error(u"Frame label '" + frame.text() + u"' not found.");
    double m = platform::Number::toInteger(number);
    if (m > limit)
        throw platform::Error(u"Cant go to frame number '" + platform::Number::toString(m) +
                              u"'. animation length is '" + platform::Number::toString(n - 1) + u"' frames.");
    if (m == 0) m = 1;
    if (m < 0)
        throw platform::Error(u"Cant go to frame number '" + platform::Number::toString(m) +
                              u"'. animation frames start at '1'!");
    return Target{false, static_cast<int32_t>(m) - 1, {}};
}

// --- playing

int32_t GuiAnimationSheet::sequenceLength() const {
    return m_playOrder ? static_cast<int32_t>(m_playOrder->size()) : totalFrames();
}

void GuiAnimationSheet::setPlayTime(int32_t frame) {
    m_timeBase = frame;
    m_steps = 0;
}

int64_t GuiAnimationSheet::wholeDurations() const {
    return m_timeBase + wholeFrames(static_cast<double>(m_steps) * m_stepSize * m_fps);
}

void GuiAnimationSheet::setCurrentFrame(int32_t value) {
    m_currentFrame = value;
    setPlayTime(value);
}

void GuiAnimationSheet::play(bool loop, bool reverse) {
    m_reverse = reverse;
    m_currentlyPlayedSection.reset();
    startPlaying(loop);
}

void GuiAnimationSheet::playFrom(const Frame& frame, bool loop, bool stopAtNextFrame, bool reverse) {
    m_reverse = reverse;
    const Target target = resolve(frame);
    if (target.isLabel) {
        m_currentFrame = target.position;
        setPlayTime(m_currentFrame);
        if (stopAtNextFrame) {
            const PlaySection section = sectionOf(target.label);
            if (reverse) {
                // Backwards from the next label's frame to the label's own, in the mirrored
                // positions that reverse play shows.
                const int32_t last = sequenceLength() - 1;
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
    startPlaying(loop);
}

void GuiAnimationSheet::startPlaying(bool loop) {
    if (m_destroyed) return;
    m_loop = loop;
    m_frameCounter = m_frameDevider;
    m_isPlaying = true;
    show(m_currentFrame);
    Animator::submitAnimation(sharedAs<GuiAnimationSheet>());
}

void GuiAnimationSheet::stopAt(const Frame& frame) {
    const Target target = resolve(frame);
    m_currentFrame = target.position;
    m_isPlaying = false;
    setPlayTime(0);
    if (!m_destroyed) Animator::removeAnimation(sharedAs<GuiAnimationSheet>());
    const int32_t index = m_playOrder ? (m_currentFrame < static_cast<int32_t>(m_playOrder->size())
                                             ? (*m_playOrder)[m_currentFrame]
                                             : -1)
                                      : m_currentFrame;
    if (m_animVector && index >= 0 && index < totalFrames()) {
        m_shown = (*m_animVector)[index];
        setBitmapData(m_shown);
    }
}

void GuiAnimationSheet::stop() { stopAt(1); }

void GuiAnimationSheet::pause() {
    m_isPlaying = false;
    setPlayTime(0);
    if (!m_destroyed) Animator::removeAnimation(sharedAs<GuiAnimationSheet>());
}

GuiAnimationSheet::Range GuiAnimationSheet::range() const {
    const int32_t len = sequenceLength();
    int32_t start = m_currentlyPlayedSection ? m_currentlyPlayedSection->start() : 0;
    int32_t end = m_currentlyPlayedSection ? m_currentlyPlayedSection->end() : len - 1;
    start = std::clamp(start, 0, std::max(len - 1, 0));
    end = std::clamp(end, start, std::max(len - 1, 0));
    return {start, end};
}

// The play time counts whole frame durations from an integer step count. The counter moves
// on when the play time passes the end of the frame it is at, so after a pause or a stop
// (play time 0) it stays where it is until the time has caught up with it.
bool GuiAnimationSheet::advanceTime(double passedTime) {
    if (m_destroyed || !m_animVector || m_animVector->empty()) {
        m_isPlaying = false;
        return false;
    }
    if (!m_isPlaying || passedTime == 0) {
        m_isPlaying = false;
        return false;
    }
    if (passedTime != m_stepSize) {
        setPlayTime(static_cast<int32_t>(std::min<int64_t>(wholeDurations(), std::numeric_limits<int32_t>::max())));
        m_stepSize = passedTime;
    }
    ++m_steps;
    const auto [start, end] = range();
    if (m_currentFrame < start || m_currentFrame > end) m_currentFrame = start;
    const int64_t elapsed = wholeDurations();
    bool passOver = false, wrapped = false;
    while (elapsed >= int64_t{m_currentFrame} + 1) {
        if (m_currentFrame == end) {
            if (!m_loop) {
                passOver = true;
            } else {
                m_currentFrame = start;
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
            m_currentFrame = start;
            endPass();
            scheduleCompletion();
            return false;
        }
        if (wrapped) scheduleCompletion();
        show(m_currentFrame);
        dispatchLabel(m_currentFrame);
        return true;
    }
    // Above that a step covers several frames, and the display step ends the pass as soon as
    // the counter reaches the end.
    return displayStep();
}

void GuiAnimationSheet::endPass() {
    m_isPlaying = false;
    setPlayTime(0);
}

bool GuiAnimationSheet::displayStep() {
    const auto [start, end] = range();
    if (m_currentFrame >= end) {
        m_currentFrame = start;
        scheduleCompletion();
        if (!m_loop) {
            endPass();
            return false;
        }
    }
    show(m_currentFrame);
    dispatchLabel(m_currentFrame);
    return true;
}

bool GuiAnimationSheet::advance() {
    if (m_destroyed || !m_animVector || m_animVector->empty()) return false;
    return displayStep();
}

void GuiAnimationSheet::show(int32_t counter) {
    if (!m_animVector) return;
    const int32_t len = sequenceLength();
    const int32_t shownIndex = m_reverse ? (len - 1) - counter : counter;
    if (shownIndex < 0 || shownIndex >= len) return;
    const int32_t index = m_playOrder ? (*m_playOrder)[shownIndex] : shownIndex;
    if (index < 0 || index >= totalFrames()) return;
    platform::BitmapDataPtr data = (*m_animVector)[index];
    platform::BitmapDataPtr previous = std::move(m_shown);
    m_shown = data;
    setBitmapData(data);
    if (!disposeBitmapDataAfterPlay || !m_ownsFrames || !previous || previous == data) return;
    // Release the replaced frame only when nothing but this sheet's list holds it.
    const long slots = std::count(m_animVector->begin(), m_animVector->end(), previous);
    if (slots == 0 || previous.use_count() != slots + 1) return;
    *std::find(m_animVector->begin(), m_animVector->end(), previous) = nullptr;
    previous->dispose();
}

void GuiAnimationSheet::dispatchLabel(int32_t counter) {
    if (!m_labels) return;
    auto it = m_frameToLabels.find(counter);
    if (it == m_frameToLabels.end() || !hasEventListener(GuiFrameEvent::FRAME_PLAYED)) return;
    dispatchEvent(std::make_shared<GuiFrameEvent>(GuiFrameEvent::FRAME_PLAYED, it->second));
}

void GuiAnimationSheet::scheduleCompletion() {
    if (!hasEventListener(platform::EventType::COMPLETE)) return;
    std::weak_ptr<GuiAnimationSheet> weak = sharedAs<GuiAnimationSheet>();
    TimerUtils::setTimeOut(
        [weak] {
            auto self = weak.lock();
            if (self && !self->m_destroyed)
                self->dispatchEvent(std::make_shared<platform::Event>(platform::EventType::COMPLETE));
        },
        50);
}

// --- clones and the end

std::shared_ptr<IClonable> GuiAnimationSheet::clone() { return cloneSheet(); }

GuiAnimationSheet::SheetPtr GuiAnimationSheet::cloneSheet() {
    if (m_destroyed || !m_animVector || m_animVector->empty())
        throw platform::Error(
            u"This item cant be cloned. Current GuiBitmap has been previously destroyed or does not contain any "
            u"BitmapData object.");
    // Both now share the frames: neither may release them after play.
    m_ownsFrames = false;
    return platform::make<GuiAnimationSheet>(Prepared{m_animVector, GuiModuleSettings::SCALING_FACTOR(), false}, u"",
                                             u"", m_frameDevider, m_labels, m_playOrder, NAN);
}

void GuiAnimationSheet::destroy() {
    GuiBitmap::destroy();
    m_isPlaying = false;
    if (!m_destroyed) {
        m_destroyed = true;
        Animator::removeAnimation(sharedAs<GuiAnimationSheet>());
    }
    m_animVector.reset();
    m_labels.reset();
    m_playOrder.reset();
    m_currentlyPlayedSection.reset();
    m_frameToLabels.clear();
    m_labelsOrder.clear();
    m_shown.reset();
}

// --- video

void GuiAnimationSheet::fromFLV(const platform::String& address, std::function<void(SheetPtr)> onComplete,
                                std::function<void(double)> onProgress, double scalingFactor) {
    const double factor = scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
    const platform::String key = address + platform::Number::toString(factor);
    if (auto it = statics().s_videoCache.find(key); it != statics().s_videoCache.end()) {
        if (onComplete) onComplete(it->second);
        return;
    }
    for (VideoRequest& r : statics().s_videoRequests) {
        if (r.key == key) {
            r.callbacks.push_back(std::move(onComplete));
            return;
        }
    }
    statics().s_videoRequests.push_back(VideoRequest{key, address, factor, {std::move(onComplete)}, std::move(onProgress)});
    if (statics().s_videoRequests.size() == 1) startNextConversion();
}

void GuiAnimationSheet::startNextConversion() {
    if (statics().s_videoRequests.empty()) return;
    if (!statics().s_converter) statics().s_converter = FLVConverter::create();
    const VideoRequest& next = statics().s_videoRequests.front();
    statics().s_converter->convert(next.address, &GuiAnimationSheet::onCompleteConversion, next.onProgress, next.factor);
}

void GuiAnimationSheet::onCompleteConversion(std::vector<platform::BitmapDataPtr> frames) {
    if (statics().s_videoRequests.empty()) return;
    VideoRequest request = std::move(statics().s_videoRequests.front());
    statics().s_videoRequests.erase(statics().s_videoRequests.begin());
    SheetPtr sheet;
    if (frames.empty()) {
        GuiModuleStatus::logger()->warn(
            u"The video '" + platform::urlWithoutQuery(request.address) + u"' gave no frames: no animation sheet made",
            u"GuiAnimationSheet");
    } else {
        sheet = platform::make<GuiAnimationSheet>(
            Prepared{std::make_shared<Frames>(std::move(frames)), GuiModuleSettings::SCALING_FACTOR(), false}, u"", u"",
            1u, nullptr, nullptr, NAN);
        statics().s_videoCache[request.key] = sheet;
    }
    // The next request starts before the callers run, so that a throwing caller stalls nobody.
    startNextConversion();
    for (const auto& callback : request.callbacks)
        if (callback) callback(sheet);
}

// --- clips

platform::Rectangle GuiAnimationSheet::getMaxRect(platform::MovieClip& clip) {
    std::optional<platform::Rectangle> box;
    for (int k = 1; k <= clip.totalFrames(); ++k) {
        try {
            clip.gotoAndStop(k);
            const platform::Rectangle b = clip.getBounds(&clip);
            if (b.width <= 0 && b.height <= 0) continue;
            box = box ? box->unionWith(b) : b;
        } catch (...) {
            // A frame that cannot be measured adds nothing.
        }
    }
    if (!box) return platform::Rectangle(0, 0, 0, 0);
    const double left = std::floor(box->x), top = std::floor(box->y);
    const double right = std::ceil(box->x + box->width), bottom = std::ceil(box->y + box->height);
    return platform::Rectangle(left, top, right - left, bottom - top);
}

GuiAnimationSheet::SheetPtr GuiAnimationSheet::fromClip(const std::shared_ptr<platform::MovieClip>& clip,
                                                        const platform::String& id, uint32_t frameDevider,
                                                        double scalingFactor) {
    if (!clip) throw platform::TypeError(u"fromClip needs a clip");
    for (auto it = statics().s_clipCache.begin(); it != statics().s_clipCache.end();)
        it = it->second.clip.expired() ? statics().s_clipCache.erase(it) : std::next(it);
    ClipEntry& entry = statics().s_clipCache[clip.get()];
    if (entry.clip.lock() != clip) entry = ClipEntry{clip, {}};
    auto found = entry.byFactor.find(scalingFactor);
    if (found == entry.byFactor.end()) {
        const platform::Rectangle box = getMaxRect(*clip);
        const double factor = scalingFactor == NO_VALUE ? GuiModuleSettings::SCALING_FACTOR() : scalingFactor;
        ClipRecord record{std::make_shared<Labels>(), std::make_shared<Frames>()};
        const platform::Matrix shift(1, 0, 0, 1, -box.x, -box.y);
        for (int k = 1; k <= clip->totalFrames(); ++k) {
            try {
                clip->gotoAndStop(k);
                platform::BitmapData frame(static_cast<int>(box.width), static_cast<int>(box.height), true, 0x00FF0000);
                frame.draw(*clip, shift, std::nullopt, u"normal", std::nullopt, true);
                const platform::String label = clip->currentLabel();
                auto scaled = BitmapTools::ScaleToBitmapData(frame, factor);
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
    const ClipRecord& record = found->second;
    if (record.BitmapSequence->empty())
        GuiModuleStatus::logger()->exception(u"no bitmaps were found with prefix ''", staticClassInfo().qualifiedName());
    return platform::make<GuiAnimationSheet>(
        Prepared{record.BitmapSequence, GuiModuleSettings::SCALING_FACTOR(), false}, u"", id, frameDevider,
        record.Labels->empty() ? nullptr : record.Labels, nullptr, NAN);
}

}  // namespace pimora
