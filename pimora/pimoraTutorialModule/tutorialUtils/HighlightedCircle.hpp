#pragma once
// A dim over the stage (black at alpha 0.7, the stage plus 10 pixels) with a round hole around
// an object's bounding box on the stage: centred on the box, half its diagonal as radius.
#include <memory>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class HighlightedCircle : public platform::Sprite, public IDestroyable {
    struct Key {};

public:
    explicit HighlightedCircle(platform::MakeKey makeKey, Key) : platform::Sprite(makeKey) {}
    static HighlightedCircle& Istance();

    // Replaces what the dim showed.
    void show(platform::DisplayObject& obj);
    void destroy() override;

private:
    platform::BitmapPtr m_picture;
};

}  // namespace pimora
