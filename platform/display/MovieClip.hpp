#pragma once
// A sprite with numbered frames (1-based), each showing its own children, and frame labels.
// Built in C++ from the frames' contents; it stays on the frame it is sent to.
#include <vector>

#include "platform/display/Sprite.hpp"

namespace platform {

class MovieClip : public Sprite {
public:
    struct Frame {
        std::vector<DisplayObjectPtr> content;  // bottom to top
        String label;                           // "" for none
    };

    // At least one frame is kept (an empty one when none is given); frame 1 is shown.
    explicit MovieClip(MakeKey makeKey, std::vector<Frame> frames = {});
    void postConstruct() override;

    int currentFrame() const { return m_current; }
    int totalFrames() const { return int(m_frames.size()); }
    // The label of the current frame, or of the nearest labelled frame before it; "" if none.
    String currentFrameLabel() const;
    String currentLabel() const;
    // Labels with their frame numbers, in frame order.
    std::vector<std::pair<String, int>> currentLabels() const;
    bool isPlaying() const { return false; }

    // A frame number (clamped to 1..totalFrames) or a label (ArgumentError when absent).
    void gotoAndStop(int frame);
    void gotoAndStop(StringView label);
    void stop() {}
    void nextFrame();
    void prevFrame();

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    void show(int frame);

    std::vector<Frame> m_frames;
    int m_current = 1;
    bool m_shown = false;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace platform
