// The bitmap element (shared data, sources, clone, destroy) and the GUI rasteriser.
#include <gtest/gtest.h>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/utils/MemoryTracker.hpp"
#include "platform/display/Shape.hpp"
#include "tests/gui/GuiTestUtil.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using platform::String;

// Adds helpers for making a bitmap and for reading back what an element renders. Both are static
// and keep no state between tests.
class BitmapTest : public testsupport::GuiFixture {
protected:
    static platform::BitmapPtr picture(int w, int h, uint32_t argb) {
        // The bitmap holds its data through a shared pointer, so a test can change or dispose of
        // the same data through bitmapData().
        return platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, argb));
    }
    // What the element shows at a point, rendered.
    static uint32_t shownPixel(GuiBitmap& element, int x, int y) {
        // Starts transparent, so 0 means the element drew nothing at that point.
        platform::BitmapData probe(64, 64, true, 0);
        probe.draw(element);
        return probe.getPixel32(x, y);
    }
};

TEST_F(BitmapTest, AnElementFromABitmapSharesItsData) {
    auto source = picture(20, 10, 0xFF0000FF);
    auto element = GuiBitmap::fromBitmap(source);
    // An element given no name gets a generated id ending in a counter that starts at 1.
    EXPECT_EQ(element->id(), u"GComp_GuiBitmap_1");
    EXPECT_EQ(element->bitmapData(), source->bitmapData());
    EXPECT_EQ(element->numChildren(), 1);
    EXPECT_EQ(element->width(), 20);
    EXPECT_EQ(shownPixel(*element, 5, 5), 0xFF0000FFu);
    // Writing to the source's data after the element was built shows up at once, because no copy
    // was taken.
    source->bitmapData()->fillRect(platform::Rectangle(0, 0, 20, 10), 0xFF00FF00);
    EXPECT_EQ(shownPixel(*element, 5, 5), 0xFF00FF00u);
    // Releasing the data blanks the element; the element never releases it itself.
    auto other = GuiBitmap::fromImage(source, u"other", 2);
    // Both elements were built from this one source, so a single disposal blanks the two of them.
    source->bitmapData()->dispose();
    EXPECT_EQ(shownPixel(*element, 5, 5), 0u);
    EXPECT_EQ(shownPixel(*other, 5, 5), 0u);
}

TEST_F(BitmapTest, SmoothingFollowsTheSetting) {
    auto smooth = GuiBitmap::fromBitmap(picture(4, 4, 0xFFFFFFFF));
    EXPECT_TRUE(smooth->bitmap()->smoothing());
    // The setting is picked up when an element is built. Later, setSmoothing() overrides it for
    // that one element.
    GuiModuleSettings::USE_SMOOTHING = false;
    auto sharp = GuiBitmap::fromBitmap(picture(4, 4, 0xFFFFFFFF));
    EXPECT_FALSE(sharp->bitmap()->smoothing());
    sharp->setSmoothing(true);
    EXPECT_TRUE(sharp->bitmap()->smoothing());
}

TEST_F(BitmapTest, ConstructionErrors) {
    // The message has to be inspected, so the error is caught by hand. FAIL() ends the test if the
    // constructor returns normally.
    try {
        platform::make<GuiBitmap>(std::nullopt);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        guitest::expectLoggerMessage(e.message, u"No bitmap data supplied in GuiBitmap constructor.",
                                     u"guiModule.gui.bitmap::GuiBitmap");
    }
    // A name wins over a bitmap: with no atlas holding it, the lookup fails and the bitmap is ignored.
    try {
        platform::make<GuiBitmap>(String(u"logo"), u"mainAtlas", GuiBitmap::NO_VALUE, GuiBitmap::NO_VALUE,
                                  GuiBitmap::NO_VALUE, u"", picture(4, 4, 0xFFFFFFFF));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        guitest::expectLoggerMessage(e.message, u"Bitmap data supplied in GuiBitmap constructor was invalid.",
                                     u"guiModule.gui.bitmap::GuiBitmap");
    }
    // The failed lookup leaves exactly one trace, naming both the image and the atlas.
    EXPECT_EQ(tracedCount(u"Cant locate image with id 'logo' in AssetsIntegrator and in atlas named 'mainAtlas'"), 1u);
    // The empty text is a name too (the default atlas's).
    EXPECT_THROW(platform::make<GuiBitmap>(String(), u"", GuiBitmap::NO_VALUE, GuiBitmap::NO_VALUE, GuiBitmap::NO_VALUE,
                                           u"", picture(4, 4, 0xFFFFFFFF)),
                 platform::Error);
    // None of the three failed constructions above left an entry in the registry.
    EXPECT_EQ(GuiComponents::registeredCount(), 0u);
}

TEST_F(BitmapTest, BeforeTheStartUpNoLookupIsMade) {
    // With false as the last argument the module stays unstarted, which the expected message
    // confirms.
    initGui(1.0, 450, 800, false);
    try {
        platform::make<GuiBitmap>(String(u"logo"));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(platform::startsWith(e.message, u"GuiModule was not initialized!")) << platform::toUtf8(e.message);
    }
    // No lookup trace means the start-up check comes before the search for the image.
    EXPECT_EQ(tracedCount(u"Cant locate image"), 0u);
}

TEST_F(BitmapTest, CloneSharesTheDataUnderANewId) {
    auto element = GuiBitmap::fromBitmap(picture(8, 8, 0xFF112233), u"original");
    element->setX(30);
    auto copy = element->clone();
    // The counter is still at 1 because the first element was given its own name and used up no
    // generated id.
    EXPECT_EQ(copy->id(), u"GComp_GuiBitmap_1");
    EXPECT_EQ(copy->bitmapData(), element->bitmapData());
    // The clone needs its own bitmap object, since a display object can sit under only one parent;
    // just the data behind it is shared.
    EXPECT_NE(copy->bitmap(), element->bitmap());
    // Position is not cloned: the element stays at 30 while the copy starts at 0.
    EXPECT_EQ(copy->x(), 0);
    // The shared pointer keeps the object itself alive, so clone() can still be called; it raises
    // because the data reference is gone.
    element->destroy();
    try {
        element->clone();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message,
                  u"This item cant be cloned. Current GuiBitmap has been previously destroyed or does not contain any "
                  u"BitmapData object.");
    }
}

TEST_F(BitmapTest, DestroyForgetsTheBitmapButLeavesTheDataAndTheParent) {
    auto source = picture(8, 8, 0xFF445566);
    auto element = GuiBitmap::fromBitmap(source, u"gone");
    stage().addChild(element);
    element->destroy();
    EXPECT_EQ(element->bitmap(), nullptr);
    EXPECT_EQ(element->bitmapData(), nullptr);
    // destroy() does not detach the element, so whoever added it to the stage still has to remove
    // it.
    EXPECT_EQ(element->parent(), &stage());
    EXPECT_FALSE(source->bitmapData()->disposed());
    // The registry entry goes at destroy(), not when the last pointer is dropped: the test still
    // holds the element here.
    EXPECT_EQ(GuiComponents::getComponentByID(u"gone"), nullptr);
}

TEST_F(BitmapTest, OtherDataCanBeShownInTheSameBitmap) {
    auto element = GuiBitmap::fromBitmap(picture(8, 8, 0xFF000000));
    auto shown = element->bitmap();
    auto next = std::make_shared<platform::BitmapData>(16, 4, true, 0xFFFFFFFF);
    element->setBitmapData(next);
    // The bitmap object is kept and only its data is swapped, so pointers to the bitmap taken
    // earlier stay valid.
    EXPECT_EQ(element->bitmap(), shown);
    EXPECT_EQ(element->bitmapData(), next);
    EXPECT_EQ(element->width(), 16);
}

TEST_F(BitmapTest, TheGuiRasteriserUsesTheSmoothingSettingAndPaddings) {
    auto shape = platform::make<platform::Shape>();
    shape->graphics().beginFill(0xFF0000);
    // The offset of (5, 5) shows that the raster is cut to the drawn bounds: the result is 10 x
    // 20, not 15 x 25 measured from the origin.
    shape->graphics().drawRect(5, 5, 10, 20);
    auto on = DrawingTools::CreateBitmap(*shape);
    EXPECT_TRUE(on->smoothing());
    ASSERT_NE(on->bitmapData(), nullptr);
    EXPECT_EQ(on->bitmapData()->width(), 10);
    EXPECT_EQ(on->bitmapData()->height(), 20);
    GuiModuleSettings::USE_SMOOTHING = false;
    // Padding goes on both sides of each axis: 10 + 2 * 3 = 16 wide and 20 + 2 * 2 = 24 high.
    auto off = DrawingTools::CreateBitmap(*shape, 3, 2);
    EXPECT_FALSE(off->smoothing());
    EXPECT_EQ(off->bitmapData()->width(), 16);
    EXPECT_EQ(off->bitmapData()->height(), 24);
    // The shape's corner lands at (3, 2), just past the padding; the pixel to its left is padding
    // and stays transparent.
    EXPECT_EQ(off->bitmapData()->getPixel32(3, 2), 0xFFFF0000u);
    EXPECT_EQ(off->bitmapData()->getPixel32(2, 2), 0u);
}

TEST_F(BitmapTest, GpuConversionsRasteriseIntoTextures) {
    auto shape = platform::make<platform::Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 30, 20);
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawRect(20, 10, 10, 10);
    // The same padding rule as for bitmaps: 30 + 2 * 2 = 34 by 20 + 2 * 1 = 22, with the shape's
    // corner at (2, 1).
    auto texture = DrawingTools::createTexture(*shape, 2, 1);
    EXPECT_EQ(texture->nativeWidth(), 34);
    EXPECT_EQ(texture->nativeHeight(), 22);
    EXPECT_EQ(texture->pixels().getPixel32(3, 2), 0xFF00FF00u);

    auto whole = DrawingTools::getTexture(*shape);
    EXPECT_EQ(whole->nativeWidth(), 30);
    // (25, 15) lies in the blue square covering x 20 to 29 and y 10 to 19, so the later fill is on
    // top.
    EXPECT_EQ(whole->pixels().getPixel32(25, 15), 0xFF0000FFu);
    auto image = DrawingTools::createImage(*shape);
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 20);

    // The smaller of the two sizes; the corner moves to the rectangle's.
    auto part = DrawingTools::getSubTexture(*shape, platform::Rectangle(20, 10, 50, 5));
    // Width is min(30, 50) = 30 and height min(20, 5) = 5.
    EXPECT_EQ(part->nativeWidth(), 30);
    EXPECT_EQ(part->nativeHeight(), 5);
    // Texture (5, 2) is shape (25, 12), inside the blue square. Texture (12, 2) is shape (32, 12),
    // past the right edge at 30, so it stays transparent.
    EXPECT_EQ(part->pixels().getPixel32(5, 2), 0xFF0000FFu);
    EXPECT_EQ(part->pixels().getPixel32(12, 2), 0u);
}

// Adds nothing to the fixture; it gives the tracker test a suite name of its own.
class TrackedElementsTest : public testsupport::GuiFixture {};

TEST_F(TrackedElementsTest, ElementsAreHandedToTheMemoryTrackerOnlyWhenAsked) {
    auto untracked = GuiBitmap::fromBitmap(platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(2, 2)));
    EXPECT_EQ(MemoryTracker::liveCount(), 0u);
    GuiModuleSettings::USE_MEMORY_TRACKER = true;
    GuiModuleSettings::KEEP_TRACK_OF_COMPONNENTS = false;  // tracked even when the registry keeps nothing
    auto tracked = GuiBitmap::fromBitmap(platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(2, 2)));
    // Only the element built after the flag was set is counted; the earlier one is not picked up
    // afterwards.
    EXPECT_EQ(MemoryTracker::liveCount(), 1u);
    // This drops the only owning pointer, so the element dies here and the count falls.
    tracked.reset();
    EXPECT_EQ(MemoryTracker::liveCount(), 0u);  // the tracker never keeps an element alive
}

}  // namespace
