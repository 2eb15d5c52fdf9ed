/*
 * Builds the start-up splash from three pictures that the whole process shares. Each picture
 * accessor fills its slot on first use through load(), which answers with a plain coloured bitmap
 * when the resource cannot be had. postConstruct() then sizes the pictures from the stage and the
 * scaling factor, stacks them and places them. The layout is worked out once, so a later stage
 * resize does not change it.
 */
#include "pimora/guiModule/gui/SpSc.hpp"

#include <algorithm>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/Constrainer.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"
#include "platform/resources/EmbeddedResources.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(SpSc, u"guiModule.gui::SpSc", nullptr)

platform::BitmapDataPtr SpSc::load(const char16_t* resource, int width, int height, uint32_t argb) {
    try {
        if (platform::EmbeddedResources::has(resource)) return platform::EmbeddedResources::bitmapData(resource);
    } catch (const platform::Error&) {
        // Unreadable: the stand-in below.
    }
    // Reached both when the resource is absent and when reading it threw.
    GuiModuleStatus::logger()->warn(u"Splash picture '" + platform::String(resource) + u"' is not installed",
                                    u"SpSc");
    return std::make_shared<platform::BitmapData>(width, height, true, argb);
}

const platform::BitmapDataPtr& SpSc::_mainbg() {
    if (!statics().s_background) statics().s_background = load(BACKGROUND_RESOURCE, 750, 1334, 0xFFE4ECF7);
    return statics().s_background;
}

const platform::BitmapDataPtr& SpSc::productLogo() {
    if (!statics().s_product) statics().s_product = load(PRODUCT_LOGO_RESOURCE, 560, 280, 0xFF1F3366);
    return statics().s_product;
}

const platform::BitmapDataPtr& SpSc::makerLogo() {
    if (!statics().s_maker) statics().s_maker = load(MAKER_LOGO_RESOURCE, 330, 110, 0xFF33333F);
    return statics().s_maker;
}

void SpSc::setPicturesForTests(platform::BitmapDataPtr background, platform::BitmapDataPtr product,
                               platform::BitmapDataPtr maker) {
    statics().s_background = std::move(background);
    statics().s_product = std::move(product);
    statics().s_maker = std::move(maker);
}

void SpSc::postConstruct() {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    // Thrown before any child is added.
    if (!stage) throw platform::TypeError(u"The splash needs GuiModuleSettings.STAGE_REF to be set");
    const double W = stage->stageWidth();
    const double H = stage->stageHeight();
    const double SF = GuiModuleSettings::SCALING_FACTOR();

    // The background, cover-scaled, in a container rasterised into one smoothed bitmap.
    auto picture = platform::make<platform::Bitmap>(_mainbg());
    auto holder = platform::make<platform::Sprite>();
    holder->addChild(DrawingTools::coverStage(*picture));
    m_background = BitmapTools::createBitmap(*holder, 0, 0, true);

    // With a 750 by 1334 stage, a factor of 1 and a 560 by 280 logo, the product box is 337 by 280
    // and the maker box 187 by 280: both heights (600 and 333) hit the cap.
    const double pw = productLogo()->width();
    const double ph = productLogo()->height();
    // Both boxes are capped by the product logo's natural size.
    const auto productW = static_cast<int32_t>(std::min(W * SF * 0.45, pw));
    const auto productH = static_cast<int32_t>(std::min(H * SF * 0.45, ph));
    const auto makerW = static_cast<int32_t>(std::min(W * SF * 0.25, pw));
    const auto makerH = static_cast<int32_t>(std::min(H * SF * 0.25, ph));

    auto product = platform::make<platform::Bitmap>(productLogo(), platform::PixelSnapping::AUTO, true);
    auto maker = platform::make<platform::Bitmap>(makerLogo(), platform::PixelSnapping::AUTO, true);
    m_product = Constrainer::constrainBitmap(*product, productW, productH);
    m_maker = Constrainer::constrainBitmap(*maker, makerW, makerH);

    m_base = ShapeFactory::createRect(W, H, 0xFEFEFE, 1);
    // The order of the addChild calls is the stacking order, so the opaque base has to come first
    // and the logos last.
    addChild(m_base);
    addChild(m_background);

    m_product->setX((W - m_product->width()) * 0.5);
    // Centred, then raised by its own height: 168 high on a 1334 stage gives 583 - 168 = 415.
    m_product->setY((H - m_product->height()) * 0.5 - m_product->height());
    m_maker->setX((W - m_maker->width()) * 0.5);
    // Leaves one and a half logo heights free below: 60 high on a 1334 stage gives 1184, with 90
    // under it.
    m_maker->setY(H - 2.5 * m_maker->height());
    addChild(m_product);
    addChild(m_maker);

    // A background wider than the stage gets a negative x, which splits the excess evenly: 850 on
    // 750 gives -50.
    m_background->setX((W - m_background->width()) * 0.5);
    m_background->setY((H - m_background->height()) * 0.5);
}

}  // namespace pimora
