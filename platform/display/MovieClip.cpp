/*
 * Shows one frame of a list at a time by making that frame's objects the clip's children. The ways
 * of changing frames all end in show(), which clamps the number, records it in m_current and
 * adjusts the child list. Frame numbers start at 1 but m_frames at 0, hence the subtractions. The
 * constructor keeps the list from being empty, so m_current always names a frame.
 */
#include "platform/display/MovieClip.hpp"

#include <algorithm>

#include "platform/core/Error.hpp"

namespace platform {

MovieClip::MovieClip(MakeKey makeKey, std::vector<Frame> frames) : Sprite(makeKey), m_frames(std::move(frames)) {
    if (m_frames.empty()) m_frames.push_back({});
}

void MovieClip::postConstruct() {
    Sprite::postConstruct();
    if (!m_shown) show(1);
}

void MovieClip::show(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    const auto& wanted = m_frames[size_t(frame - 1)].content;
    m_current = frame;
    m_shown = true;
    // Children of the old frame that the new one does not show leave; the new frame's content
    // is then stacked in its order (objects shared by both frames stay without events).
    std::vector<DisplayObjectPtr> current(children().begin(), children().end());
    for (auto& c : current)
        if (std::find(wanted.begin(), wanted.end(), c) == wanted.end() && c->parent() == this)
            DisplayObjectContainer::removeChild(c);
    for (size_t i = 0; i < wanted.size(); ++i) {
        const auto& c = wanted[i];
        if (!c) continue;
        // A skipped null still uses up a position, so the place is limited to the end of the list.
        // Going from {A, B} to {B, C}: A leaves, B is already at 0, C is added at 1.
        int at = std::min(int(i), numChildren());
        if (c->parent() == this) {
            // Moving adds no child, so the last valid index is one less than for adding.
            if (getChildIndex(c) != at) DisplayObjectContainer::setChildIndex(c, std::min(at, numChildren() - 1));
        } else {
            DisplayObjectContainer::addChildAt(c, at);
        }
    }
}

void MovieClip::gotoAndStop(int frame) { show(frame); }

void MovieClip::gotoAndStop(StringView label) {
    // The first of several equal labels wins; an empty label matches nothing and so throws.
    for (size_t i = 0; i < m_frames.size(); ++i) {
        if (!label.empty() && m_frames[i].label == label) {
            show(int(i) + 1);
            return;
        }
    }
    throw ArgumentError(u"No frame is labelled \"" + String(label) + u"\".");
}

void MovieClip::nextFrame() { show(std::min(m_current + 1, totalFrames())); }

void MovieClip::prevFrame() { show(std::max(m_current - 1, 1)); }

// This frame's own label only, with no look at earlier frames as in currentLabel().
String MovieClip::currentFrameLabel() const { return m_frames[size_t(m_current - 1)].label; }

String MovieClip::currentLabel() const {
    for (int i = m_current; i >= 1; --i)
        if (!m_frames[size_t(i - 1)].label.empty()) return m_frames[size_t(i - 1)].label;
    return {};
}

std::vector<std::pair<String, int>> MovieClip::currentLabels() const {
    std::vector<std::pair<String, int>> out;
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (!m_frames[i].label.empty()) out.emplace_back(m_frames[i].label, int(i) + 1);
    return out;
}

const PropertyTable& MovieClip::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&Sprite::properties());
        p.add(u"currentFrame", &MovieClip::currentFrame).add(u"totalFrames", &MovieClip::totalFrames);
        return p;
    }();
    return t;
}

}  // namespace platform
