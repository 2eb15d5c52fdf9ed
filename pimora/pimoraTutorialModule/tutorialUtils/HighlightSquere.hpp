#pragma once
// A dim over the stage (black at alpha 0.7, the stage plus 5 pixels) with a rectangular hole
// over an object's bounding box on the stage, rasterised exactly over that rectangle.
#include <memory>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class HighlightSquere : public platform::Sprite, public IDestroyable {
    struct Key {};

public:
    explicit HighlightSquere(platform::MakeKey makeKey, Key) : platform::Sprite(makeKey) {}
    static HighlightSquere& Istance();

    // Replaces what the dim showed; the offsets move the hole, not the dim.
    void show(platform::DisplayObject& obj, double offsetX = 0, double offsetY = 0);
    void destroy() override;

private:
    platform::BitmapPtr m_picture;
};

}  // namespace pimora
