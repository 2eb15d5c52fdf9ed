#pragma once
// The start-up splash: a plain container covering the stage with, bottom to top, a base
// rectangle (0xFEFEFE), the background picture scaled to cover the stage and centred, the
// product logo centred one logo height above the middle and the maker logo centred near the
// bottom. It reads the stage and the scaling factor when it is made, so it is made after the
// GUI module's settings parse, fully opaque, and never scaled or moved as a whole.
//
// The three pictures are built-in resources ("splash/background.png", "splash/productLogo.png",
// "splash/makerLogo.png"), decoded once per process. A picture that is not installed is
// replaced by a plain stand-in of its role, so a missing asset never stops the start-up.
#include <memory>

#include "platform/core/HasClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class SpSc : public platform::Sprite, public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    // Seconds of each of the front's two alpha tweens.
    static constexpr double FADE = 0.7;
    // Milliseconds the splash is held between them.
    static constexpr uint32_t TIME = 1000;

    static constexpr const char16_t* BACKGROUND_RESOURCE = u"splash/background.png";
    static constexpr const char16_t* PRODUCT_LOGO_RESOURCE = u"splash/productLogo.png";
    static constexpr const char16_t* MAKER_LOGO_RESOURCE = u"splash/makerLogo.png";

    // Made with platform::make<SpSc>(); lays itself out at once.
    explicit SpSc(platform::MakeKey makeKey) : platform::Sprite(makeKey) {}
    void postConstruct() override;

    // The pictures (shared: never drawn into or disposed).
    static const platform::BitmapDataPtr& _mainbg();
    static const platform::BitmapDataPtr& productLogo();
    static const platform::BitmapDataPtr& makerLogo();

    // The four children, for inspection.
    const platform::BitmapPtr& baseRectangle() const { return m_base; }
    const platform::BitmapPtr& background() const { return m_background; }
    const platform::BitmapPtr& productLogoBitmap() const { return m_product; }
    const platform::BitmapPtr& makerLogoBitmap() const { return m_maker; }

    // Tests only: the pictures to use (null: the built-in one again).
    static void setPicturesForTests(platform::BitmapDataPtr background, platform::BitmapDataPtr product,
                                    platform::BitmapDataPtr maker);

private:
    static platform::BitmapDataPtr load(const char16_t* resource, int width, int height, uint32_t argb);

    platform::BitmapPtr m_base;
    platform::BitmapPtr m_background;
    platform::BitmapPtr m_product;
    platform::BitmapPtr m_maker;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        platform::BitmapDataPtr s_background;
        platform::BitmapDataPtr s_product;
        platform::BitmapDataPtr s_maker;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

using SpScPtr = std::shared_ptr<SpSc>;

}  // namespace pimora
