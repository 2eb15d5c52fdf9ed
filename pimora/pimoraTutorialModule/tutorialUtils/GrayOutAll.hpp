#pragma once
// A dim over the whole stage (black at alpha 0.7), drawn once at the stage's size when it is
// made. No section shows it; the engine destroys it with the other markers, and once
// destroyed it stays blank.
#include <memory>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class GrayOutAll : public platform::Sprite {
    struct Key {};

public:
    explicit GrayOutAll(platform::MakeKey makeKey, Key);
    void postConstruct() override;
    static GrayOutAll& Istance();

    void show();
    void hide();
    void destroy();

private:
    platform::BitmapPtr m_picture;
};

}  // namespace pimora
