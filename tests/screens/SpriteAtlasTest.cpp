/*
 * The tests register a small sprite sheet with its XML description and check what comes back:
 * sizes, pixels, trace messages, errors, and whether two results share the same data.
 * AssetsManager holds atlases by name in static state, so a test registers one through create()
 * before it looks images up. A lookup without an atlas name goes to the default atlas, which is
 * the first one registered until another is chosen. The atlas cuts an image from the sheet, caches
 * its pixel data under the parameters of the request and hands it out in new Bitmap objects.
 * Disposal, deletion and the fallback to the assets integrator are tested on top of that path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/assetManagment/BitmapAtlas.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/textures/SubTextureDescriptor.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "platform/core/Error.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "tests/screens/AtlasSheet.hpp"
#include "tests/screens/ScreensFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;

// Gives the tests one way to register the sheet and one way to compare blocks of pixels. The atlas
// returned by create() is the registered one, so lookups through AssetsManager and calls on the
// pointer see the same records and caches.
class SpriteAtlasTest : public ScreensFixture {
protected:
    // The attrs text is passed to sheetXml(), which is how a test gives the atlas a scale. Using a
    // name that is already registered replaces that atlas and is no error.
    BitmapAtlasPtr create(const String& name = u"main", bool setAsDefault = false, const String& attrs = {}) {
        return AssetsManager::createSpriteAtlas(name, makeSheet(), parseXml(sheetXml(attrs)), setAsDefault);
    }
    // Every pixel of the rectangle has the colour.
    static ::testing::AssertionResult filled(const platform::BitmapData& bmd, int x0, int y0, int w, int h,
                                             uint32_t argb) {
        // The scan stops at the first pixel that differs, so a failure names one coordinate and
        // not a whole block. std::hex comes after the coordinates in the stream, which leaves them
        // decimal and prints both colours in hex. A rectangle with no width or height succeeds
        // without reading a pixel.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (bmd.getPixel32(x, y) != argb)
                    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                                         << bmd.getPixel32(x, y) << ", not " << argb;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SpriteAtlasTest, RecordsReadTheAttributesAndTheirTextForm) {
    auto atlas = create();
    // The record pointer is null for an unknown name, so it is asserted before it is read.
    const SubTextureDescriptor* green = atlas->record(u"green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->wdt, 8);  // the fraction is dropped
    EXPECT_FALSE(green->trimmed());
    EXPECT_EQ(green->toString(), u"{x:8,y:0,w:8,h:4,fx:0,fy:0,fw:0,fh:0}");
    EXPECT_TRUE(atlas->record(u"blue")->trimmed());
    // A trimmed record keeps the cut (6x4 at 16,0) apart from the frame it belongs in (10x8). The
    // frame offset is negative: fx -2 and fy -3 mean that the cut sits 2 pixels right and 3 down
    // inside the frame.
    EXPECT_EQ(atlas->record(u"blue")->toString(), u"{x:16,y:0,w:6,h:4,fx:-2,fy:-3,fw:10,fh:8}");
    // Any child element is a sub-texture; absent attributes read as 0.
    EXPECT_TRUE(atlas->hasBitmap(u"quad"));
    // An element of another name, with no name attribute and an unreadable width, still gives a
    // record. The width falls back to 0, while frameWidth keeps its fraction, unlike wdt, which
    // drops it for green above.
    auto odd = SubTextureDescriptor::fromXml(parseXml(u"<x width='junk' frameWidth='2.5'/>"));
    EXPECT_EQ(odd.Name, u"");
    EXPECT_EQ(odd.wdt, 0);
    EXPECT_EQ(odd.frameWidth, 2.5);
    // With no scale attribute in the XML, the atlas scale is 1, so it leaves the factor of a
    // lookup as it is.
    EXPECT_EQ(atlas->scale(), 1);
    EXPECT_EQ(atlas->AtlasName(), u"main");
    // The seven are red, green, blue, quad, walk_1, walk_2 and walk_10. A new entry in the shared
    // sheet changes this count and may change the sequences tested below.
    EXPECT_EQ(atlas->getSubtextures().size(), 7u);
}

TEST_F(SpriteAtlasTest, ImagesAreCutByPixel) {
    create();
    // No atlas name is given, so this resolves through the default atlas; the lookup of green
    // names the same atlas outright.
    auto red = AssetsManager::getImg(u"red");
    ASSERT_NE(red, nullptr);
    const auto& r = *red->bitmapData();
    EXPECT_EQ(r.width(), 8);
    EXPECT_EQ(r.height(), 8);
    EXPECT_TRUE(filled(r, 0, 0, 8, 8, RED));
    auto green = AssetsManager::getImg(u"green", u"main");
    EXPECT_EQ(green->bitmapData()->width(), 8);
    EXPECT_EQ(green->bitmapData()->height(), 4);
    EXPECT_TRUE(filled(*green->bitmapData(), 0, 0, 8, 4, GREEN));
    auto quad = AssetsManager::getImg(u"quad");
    // The quad's four 4x4 quarters have four different colours, so an offset that is wrong on
    // either axis, or two swapped axes, shows up as a wrong colour.
    EXPECT_TRUE(filled(*quad->bitmapData(), 0, 0, 4, 4, RED));
    EXPECT_TRUE(filled(*quad->bitmapData(), 4, 0, 4, 4, GREEN));
    EXPECT_TRUE(filled(*quad->bitmapData(), 0, 4, 4, 4, BLUE));
    EXPECT_TRUE(filled(*quad->bitmapData(), 4, 4, 4, 4, 0xFFFFFFFF));
    EXPECT_EQ(red->smoothing(), GuiModuleSettings::USE_SMOOTHING);
}

TEST_F(SpriteAtlasTest, ATrimmedImageIsRebuiltToItsFrame) {
    create();
    // The Bitmap returned here is a temporary and is gone after this statement. The reference
    // stays usable because the atlas's cache holds the pixel data; it would not survive a purge of
    // a marked image or a destroyed atlas.
    const auto& b = *AssetsManager::getImg(u"blue")->bitmapData();
    EXPECT_EQ(b.width(), 10);
    EXPECT_EQ(b.height(), 8);
    // The place follows from the negated frame offset: -2,-3 puts the 6x4 cut at 2,3, so it covers
    // columns 2 to 7 and rows 3 to 6.
    EXPECT_TRUE(filled(b, 2, 3, 6, 4, BLUE));
    // The four bands together cover the whole margin: 2 + 6 + 2 columns make 10, and 3 + 4 + 1
    // rows make 8.
    EXPECT_TRUE(filled(b, 0, 0, 10, 3, CLEAR));
    EXPECT_TRUE(filled(b, 0, 0, 2, 8, CLEAR));
    EXPECT_TRUE(filled(b, 8, 0, 2, 8, CLEAR));
    EXPECT_TRUE(filled(b, 0, 7, 10, 1, CLEAR));
    // At factor 2 the frame and the offset scale with it.
    const auto& b2 = *AssetsManager::getImg(u"blue", u"", 2)->bitmapData();
    EXPECT_EQ(b2.width(), 20);
    EXPECT_EQ(b2.height(), 16);
    // Doubled, the cut covers columns 4 to 15 and rows 6 to 13. The check stays one pixel inside
    // that, and the clear bands stop one pixel outside it (columns 0 to 2 and from 17 on), because
    // scaling may blend the pixels along the edge.
    EXPECT_TRUE(filled(b2, 5, 7, 10, 6, BLUE));
    EXPECT_TRUE(filled(b2, 0, 0, 20, 5, CLEAR));
    EXPECT_TRUE(filled(b2, 0, 0, 3, 16, CLEAR));
    EXPECT_TRUE(filled(b2, 17, 0, 3, 16, CLEAR));
}

TEST_F(SpriteAtlasTest, FactorsAndTheAtlasScaleMultiply) {
    create(u"main");
    const auto& red2 = *AssetsManager::getImg(u"red", u"main", 2)->bitmapData();
    EXPECT_EQ(red2.width(), 16);
    // Only the inner 14x14 of the 16x16 image is compared, which leaves out the outer row and
    // column that scaling may blend.
    EXPECT_TRUE(filled(red2, 1, 1, 14, 14, RED));
    create(u"half", false, u"scale='0.5'");
    EXPECT_EQ(AssetsManager::getBitmapAtlas(u"half")->scale(), 0.5);
    // The atlas scale and the requested factor multiply: 8 * 0.5 gives 4, and with factor 2 the
    // width is 8 * 0.5 * 2 = 8 again.
    EXPECT_EQ(AssetsManager::getImg(u"red", u"half")->bitmapData()->width(), 4);
    EXPECT_EQ(AssetsManager::getImg(u"red", u"half", 2)->bitmapData()->width(), 8);
    // The scaling factor of the module stands for an unset factor; the multiplier applies too.
    GuiModuleSettings::setSCALING_FACTOR(1.5);
    // No factor is passed, so the module's 1.5 is used: 8 * 1.5 = 12. With the multiplier of 2 set
    // below, the same call gives 24. Both results differ from the 8 pixels of an unscaled cut, so
    // a stale cache entry would be noticed.
    EXPECT_EQ(AssetsManager::getImg(u"red", u"main")->bitmapData()->width(), 12);
    AssetsManager::IMAGE_AUTO_MULTIPLIER = 2;
    EXPECT_EQ(AssetsManager::getImg(u"red", u"main")->bitmapData()->width(), 24);
    // An unusable scale leaves the atlas unscaled.
    EXPECT_EQ(create(u"junk", false, u"scale='big'")->scale(), 1);
}

TEST_F(SpriteAtlasTest, LookupsShareCachedDataPerKey) {
    create();
    auto a = AssetsManager::getImg(u"red");
    auto b = AssetsManager::getImg(u"red");
    // The Bitmap objects are separate, so each caller can place and scale its own, but the pixel
    // data under them is one object.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    auto other = AssetsManager::getImg(u"red", u"", 2);
    EXPECT_NE(other->bitmapData(), a->bitmapData());
    // Three lookups have left two entries, one for factor 1 and one for factor 2.
    EXPECT_EQ(AssetsManager::getBitmapAtlas(u"main")->cachedImageCount(), 2u);
    // Drawing into the shared data shows in every bitmap over it.
    a->bitmapData()->setPixel32(0, 0, BLUE);
    EXPECT_EQ(b->bitmapData()->getPixel32(0, 0), BLUE);
}

TEST_F(SpriteAtlasTest, PaddingWidensEachCutAlikeWithoutChangingTheRecord) {
    create();
    // The arguments after the atlas name are the factor, the mark for disposal, and the horizontal
    // and vertical padding. Green's 8x4 cut becomes 8 + 2 by 4 + 1 pixels.
    auto padded1 = AssetsManager::getImg(u"green", u"", 1, false, 2, 1);
    auto padded2 = AssetsManager::getImg(u"green", u"", 1, false, 2, 1);
    EXPECT_EQ(padded1->bitmapData()->width(), 10);
    EXPECT_EQ(padded1->bitmapData()->height(), 5);
    EXPECT_EQ(padded1->bitmapData(), padded2->bitmapData());
    // The padding reaches left on the sheet (red lies to the left of green); reaching above
    // the sheet's top, the cut is moved down to it, keeping its size.
    EXPECT_TRUE(filled(*padded1->bitmapData(), 0, 0, 2, 5, RED));
    // Across, the cut starts at 8 - 2 = 6, so two red columns come before green's eight. Down, it
    // would start at -1 and is moved to 0, so its rows are 0 to 4: four green rows and one clear
    // row below them. Red is 8 pixels high, which is why its strip fills all five rows.
    EXPECT_TRUE(filled(*padded1->bitmapData(), 2, 0, 8, 4, GREEN));
    EXPECT_TRUE(filled(*padded1->bitmapData(), 2, 4, 8, 1, CLEAR));
    // An explicit 0 means no padding. This cut is made after the padded ones, so its width of 8
    // also shows that the padding was not added to the record itself.
    auto plain = AssetsManager::getImg(u"green", u"", 1, false, 0, 0);
    EXPECT_EQ(plain->bitmapData()->width(), 8);
    EXPECT_EQ(AssetsManager::getBitmapAtlas(u"main")->record(u"green")->toString(),
              u"{x:8,y:0,w:8,h:4,fx:0,fy:0,fw:0,fh:0}");
    // An unset padding is the settings' default.
    GuiModuleSettings::SPRITE_ATLAS_DEF_X_PADDING = 2;
    GuiModuleSettings::SPRITE_ATLAS_DEF_Y_PADDING = 1;
    // Defaults are resolved before the cache key is made. An unset padding with defaults of 2 and
    // 1 therefore finds the entry that the explicit 2 and 1 created.
    EXPECT_EQ(AssetsManager::getImg(u"green")->bitmapData(), padded1->bitmapData());
}

TEST_F(SpriteAtlasTest, ImagesFitIntoBounds) {
    create();
    // No factor is set, so the bounds decide the size. Red is 8x8, and the limits of 20 and 40
    // allow 2.5x and 5x; the smaller one is used for both sides, which keeps the proportions and
    // gives 20x20.
    auto fitted = AssetsManager::getImg(u"red", u"", AssetsManager::NO_VALUE, false, 0, 0, Bounds(0, 20, 0, 40));
    EXPECT_EQ(fitted->bitmapData()->width(), 20);
    EXPECT_EQ(fitted->bitmapData()->height(), 20);
    // A trimmed image fits by its frame: 10x8 into 20x20 gives 2x.
    auto trimmed = AssetsManager::getImg(u"blue", u"", 1, false, 0, 0, Bounds(0, 20, 0, 20));
    // The limits allow 20 / 10 = 2x across and 20 / 8 = 2.5x down. The smaller wins, so the height
    // comes to 16 and not 20.
    EXPECT_EQ(trimmed->bitmapData()->width(), 20);
    EXPECT_EQ(trimmed->bitmapData()->height(), 16);
    EXPECT_TRUE(filled(*trimmed->bitmapData(), 5, 7, 10, 6, BLUE));
}

TEST_F(SpriteAtlasTest, TheFirstAtlasIsTheDefaultUntilItIsDeleted) {
    // The first registration becomes the default although it did not ask for it; the second leaves
    // the default alone.
    create(u"one");
    create(u"two");
    EXPECT_EQ(AssetsManager::defaultAtlasName(), u"one");
    EXPECT_EQ(tracedCount(u"Setting atlas named 'one' as the default atlas."), 1u);
    create(u"three", true);
    EXPECT_EQ(AssetsManager::defaultAtlasName(), u"three");
    EXPECT_EQ(tracedCount(u"Setting default atlas to 'three'."), 1u);
    // An unknown name is traced and not raised, and the earlier default stays in force.
    AssetsManager::setDefaultAtlasName(u"nope");
    EXPECT_EQ(tracedCount(u"atlas named nope does not exists! the default atlas name was not replaced!"), 1u);
    EXPECT_EQ(AssetsManager::defaultAtlasName(), u"three");
    // Deleting the default atlas leaves its name in place, as the message traced below shows, and
    // promotes neither of the two atlases still registered. Lookups without a name return null
    // until a new default exists.
    AssetsManager::deleteSpriteAtlas(u"three");
    EXPECT_EQ(AssetsManager::getBitmapAtlas(u"three"), nullptr);
    EXPECT_EQ(AssetsManager::getImg(u"red"), nullptr);
    EXPECT_EQ(tracedCount(u"Cant locate image with id 'red' in AssetsIntegrator and in atlas named 'three'"), 1u);
    // Registered without setAsDefault, this atlas still becomes the default, because the default
    // name no longer leads to an atlas.
    create(u"four");
    EXPECT_EQ(AssetsManager::defaultAtlasName(), u"four");
    EXPECT_NE(AssetsManager::getImg(u"red"), nullptr);
    AssetsManager::deleteSpriteAtlas(u"none");  // nothing
}

TEST_F(SpriteAtlasTest, AMissingNameRaisesInGetImgAndIsNullInGetGuiImg) {
    create();
    // getImg raises only when the atlas exists and lacks the name; for an atlas that does not
    // exist it returns null, as the tests around the default atlas and the integrator show.
    // Callers have to be ready for both.
    EXPECT_EQ(messageOf([] { AssetsManager::getImg(u"purple"); }), "No such texture 'purple' in atlas named 'main'");
    EXPECT_EQ(AssetsManager::getGuiImg(u"purple"), nullptr);
    EXPECT_FALSE(AssetsManager::hasBitmap(u"purple"));
    EXPECT_FALSE(AssetsManager::hasBitmap(u"red", u"elsewhere"));
    EXPECT_TRUE(AssetsManager::hasBitmap(u"red"));
    auto element = AssetsManager::getGuiImg(u"red");
    ASSERT_NE(element, nullptr);
    // The element stands on the same data as a lookup that passes true for disposal, so a screen
    // element shares its pixels with such lookups.
    EXPECT_EQ(element->bitmapData(), AssetsManager::getImg(u"red", u"", AssetsManager::NO_VALUE, true)->bitmapData());
}

TEST_F(SpriteAtlasTest, RegistrationRefusals) {
    const auto xml = parseXml(sheetXml());
    EXPECT_EQ(messageOf([&] { AssetsManager::createSpriteAtlas(u"", makeSheet(), xml); }),
              "a name must be given to the sprite sheet in order to use it");
    EXPECT_EQ(messageOf([&] { AssetsManager::createSpriteAtlas(u"a", nullptr, xml); }),
              "spriteBitmap and bitmapURL can't both be null");
    // A default-constructed String given as the URL counts as no URL, so the refusal is the same
    // as when the argument is left out.
    EXPECT_EQ(messageOf([&] { AssetsManager::createSpriteAtlas(u"a", nullptr, xml, false, String()); }),
              "spriteBitmap and bitmapURL can't both be null");
    EXPECT_EQ(messageOf([&] { AssetsManager::createSpriteAtlas(u"a", makeSheet(), platform::XmlElement()); }),
              "spriteXML can't be null");
    // BitmapAtlas checks its own arguments and words the refusals differently, which matters to
    // code that builds an atlas without going through AssetsManager.
    EXPECT_EQ(messageOf([&] { BitmapAtlas::create(nullptr, xml); }), "Spritesheet or url must be not null!");
    EXPECT_EQ(messageOf([&] { BitmapAtlas::create(makeSheet(), platform::XmlElement()); }), "XML can't be null!");
    create(u"a");
    // A name in use is no refusal: the new atlas takes its place and the replacement is traced
    // once.
    create(u"a");
    EXPECT_EQ(tracedCount(u"A sprite atlas named 'a' already exists! overwriting a new one."), 1u);
    // Before the module's start-up nothing works.
    restart();
    // rfind with position 0 looks only at the start of the message, so a result of 0 means that
    // the text begins with these words. What follows them is left open.
    EXPECT_EQ(messageOf([&] { create(u"b"); }).rfind("GuiModule was not initialized!", 0), 0u);
    EXPECT_EQ(messageOf([] { AssetsManager::getImg(u"red"); }).rfind("GuiModule was not initialized!", 0), 0u);
}

TEST_F(SpriteAtlasTest, SizesOutOfRangeAreRefusedBeforeConversion) {
    // Descriptions may come from a URL: frames and factors past what a picture can hold are
    // the runtime's refusal, never an overflowing conversion.
    const struct {
        // Attribute text spliced into the XML; the factor goes to getImg. The first three rows
        // fail by the frame alone, the fourth by a usable frame with a huge factor, and the last
        // two have no frame, so the factor acts on the plain 8x8 cut. In C++ the conversion of a
        // floating value that does not fit the integer type is undefined, and 3e9 is already past
        // a signed 32-bit integer, so the range has to be checked while the value is still
        // floating.
        const char* frame;
        double factor;
    } cases[] = {
        {"frameWidth='1e30' frameHeight='8'", 1}, {"frameWidth='10' frameHeight='-1e300'", 1},
        {"frameWidth='3e9' frameHeight='3e9'", 1}, {"frameWidth='10' frameHeight='8'", 1e300},
        {"", 1e300}, {"", -1e300},
    };
    for (const auto& c : cases) {
        String xml = u"<TextureAtlas><SubTexture name='big' x='0' y='0' width='8' height='8' " +
                     platform::fromUtf8(c.frame) + u"/></TextureAtlas>";
        // Each round registers the same name again and so replaces the atlas of the round before.
        // Registration accepts the description; the refusal comes when the image is cut.
        AssetsManager::createSpriteAtlas(u"big", makeSheet(), parseXml(xml));
        EXPECT_EQ(messageOf([&] { AssetsManager::getImg(u"big", u"", c.factor); }),
                  "A bitmap needs 1 to 8191 pixels a side and at most 16,777,215 pixels in all.")
            << c.frame << " at " << c.factor;
    }
}

TEST_F(SpriteAtlasTest, AnAtlasFromAUrlHandsOutTransparentPlaceholders) {
    // The missing bitmap is accepted because a URL is given. The path does not exist, so no sheet
    // arrives; the 8x8 size below can come from the XML alone.
    AssetsManager::createSpriteAtlas(u"remote", nullptr, parseXml(sheetXml()), false, String(u"file:///nonexistent-lexiquill/sheet.png"));
    const auto& red = *AssetsManager::getImg(u"red", u"remote")->bitmapData();
    EXPECT_EQ(red.width(), 8);
    EXPECT_TRUE(filled(red, 0, 0, 8, 8, CLEAR));
}

TEST_F(SpriteAtlasTest, SequencesComeByPrefixInCodeUnitOrder) {
    create();
    auto seq = AssetsManager::getAnimationSequenceDesc(u"walk_");
    ASSERT_TRUE(seq.has_value());
    ASSERT_EQ(seq->size(), 3u);
    // Names are compared unit by unit and not as numbers: walk_1 is a prefix of walk_10 and so
    // comes first, and both precede walk_2. Frames meant to play in numeric order need leading
    // zeros.
    EXPECT_EQ((*seq)[0].data, u"walk_1");
    EXPECT_EQ((*seq)[1].data, u"walk_10");
    EXPECT_EQ((*seq)[2].data, u"walk_2");
    EXPECT_EQ((*seq)[0].bitmapdata->getPixel32(1, 1), WALK1);
    EXPECT_EQ((*seq)[1].bitmapdata->getPixel32(1, 1), WALK10);
    EXPECT_EQ((*seq)[2].bitmapdata->getPixel32(1, 1), WALK2);
    auto frames = AssetsManager::getAnimationSequence(u"walk_", u"main");
    ASSERT_EQ(frames->size(), 3u);
    EXPECT_EQ((*frames)[1], (*seq)[1].bitmapdata);  // the same cached images
    // The prefix is case-sensitive. No match in an existing atlas gives an empty list, an atlas
    // that does not exist gives no value at all, and an empty prefix raises.
    EXPECT_TRUE(AssetsManager::getAnimationSequence(u"Walk")->empty());
    EXPECT_EQ(messageOf([] { AssetsManager::getAnimationSequence(u""); }), "prefix's length must be longer than 0");
    EXPECT_FALSE(AssetsManager::getAnimationSequence(u"walk_", u"missing").has_value());
    EXPECT_EQ(tracedCount(u"Sprite atlas named 'missing' does not exists!"), 1u);
    // Doubled, the frames are twice the size.
    EXPECT_EQ((*AssetsManager::getAnimationSequence(u"walk_", u"", true, 2))[0]->width(), 8);
}

TEST_F(SpriteAtlasTest, TextureSequencesShareTexturesPerKey) {
    create();
    auto t1 = AssetsManager::getTextureSequence(u"walk_");
    auto t2 = AssetsManager::getTextureSequence(u"walk_");
    ASSERT_EQ(t1->size(), 3u);
    // Textures have a cache of their own in the atlas. Two requests for three frames leave three
    // textures in it, and both lists point to the same ones.
    EXPECT_EQ((*t1)[0].texture, (*t2)[0].texture);
    EXPECT_EQ((*t1)[2].data, u"walk_2");
    EXPECT_EQ((*t1)[2].texture->pixels().getPixel32(2, 2), WALK2);
    EXPECT_EQ((*t1)[0].texture->nativeWidth(), 4);
    EXPECT_EQ(AssetsManager::getBitmapAtlas(u"main")->cachedTextureCount(), 3u);
}

TEST_F(SpriteAtlasTest, PurgeReleasesOnlyImagesMarkedForDisposal) {
    create();
    auto kept = AssetsManager::getImg(u"red");
    auto marked = AssetsManager::getImg(u"green", u"", AssetsManager::NO_VALUE, true);
    // The sequence is requested without a disposal argument, yet the purge releases its frames:
    // sequences are marked by default, single images are not. The list is copied so that the
    // frames can still be examined afterwards.
    auto frames = *AssetsManager::getAnimationSequence(u"walk_");
    AssetsManager::purge();
    EXPECT_FALSE(kept->bitmapData()->disposed());
    EXPECT_TRUE(marked->bitmapData()->disposed());
    EXPECT_TRUE(frames[0]->disposed());
    // A later lookup builds the image again, marked only if it asks so; a second purge passes
    // over what the first released.
    auto again = AssetsManager::getImg(u"green");
    auto againMarked = AssetsManager::getImg(u"walk_1", u"", AssetsManager::NO_VALUE, true);
    EXPECT_FALSE(again->bitmapData()->disposed());
    EXPECT_NO_THROW(AssetsManager::purge());
    EXPECT_FALSE(again->bitmapData()->disposed());
    EXPECT_TRUE(againMarked->bitmapData()->disposed());
    EXPECT_FALSE(kept->bitmapData()->disposed());
}

TEST_F(SpriteAtlasTest, TheNameMapFollowsTheLastAtlasAndForgetsADeletedOne) {
    create(u"one");
    auto two = create(u"two");
    // Both atlases have a texture named red. The map holds one atlas for a name, and the later
    // registration takes the entry.
    EXPECT_EQ(AssetsManager::getBitmapAtlasByTexture(u"red"), two);
    auto byName = AssetsManager::getBitmapByName(u"red");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->bitmapData(), AssetsManager::getImg(u"red", u"two")->bitmapData());
    EXPECT_EQ(AssetsManager::getBitmapByName(u"none"), nullptr);
    AssetsManager::deleteSpriteAtlas(u"two");
    // Deleting the atlas removes the entry and does not restore the earlier one: atlas 'one' still
    // has red, but only a lookup that names the atlas will find it.
    EXPECT_EQ(AssetsManager::getBitmapAtlasByTexture(u"red"), nullptr);
    EXPECT_EQ(AssetsManager::getBitmapByName(u"red"), nullptr);
}

TEST_F(SpriteAtlasTest, DestroyReleasesEveryCachedImage) {
    auto atlas = create();
    auto red = AssetsManager::getImg(u"red");
    atlas->destroy();
    // The caller's Bitmap keeps its pointer, but the pixels under it are released, even though the
    // image was not marked for disposal. An atlas should be destroyed only when its images are no
    // longer shown.
    EXPECT_TRUE(red->bitmapData()->disposed());
    EXPECT_FALSE(atlas->hasBitmap(u"red"));
    EXPECT_EQ(atlas->spriteSheet(), nullptr);
}

TEST_F(SpriteAtlasTest, WithoutTheAtlasLookupsFallBackToTheAssetsIntegrator) {
    PimoraAssetsIntegrator::init([] {}, [] {});
    auto d = AssetDescriptor::create();
    d->ID = u"loose";
    d->URL = u"http://host/loose.png";
    // A 4x2 picture, so that width and height cannot be confused once it is scaled.
    auto bmd = std::make_shared<platform::BitmapData>(4, 2, true, GREEN);
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(platform::make<platform::Bitmap>(bmd)));
    // Not while the module holds no integrator.
    EXPECT_EQ(AssetsManager::getImg(u"loose", u"nowhere"), nullptr);
    PimoraGuiModule::setAssetIntegrator(&PimoraAssetsIntegrator::staticClassInfo());
    // The count is taken first and compared at the end, which shows that the lookups in between,
    // including the failed one, add no such warning of their own.
    const size_t warningsBefore = tracedCount(u"Asset not found");
    auto byId = AssetsManager::getImg(u"loose", u"nowhere", 2);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->bitmapData()->width(), 8);
    // At factor 2 the 4x2 picture becomes 8x4, and only its inner 6x2 pixels are compared.
    EXPECT_TRUE(filled(*byId->bitmapData(), 1, 1, 6, 2, GREEN));
    // The descriptor is found by its URL as well as by its ID.
    auto byUrl = AssetsManager::getImg(u"http://host/loose.png", u"nowhere", 1);
    ASSERT_NE(byUrl, nullptr);
    EXPECT_EQ(byUrl->bitmapData()->width(), 4);
    // Not cached: each lookup makes its own data.
    EXPECT_NE(AssetsManager::getImg(u"loose", u"nowhere", 2)->bitmapData(), byId->bitmapData());
    EXPECT_EQ(AssetsManager::getImg(u"nothing", u"nowhere"), nullptr);
    EXPECT_EQ(tracedCount(u"Asset not found"), warningsBefore);
}

TEST_F(SpriteAtlasTest, LibraryPicturesAndResizing) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "logo.png";
    auto bytes = platform::BitmapData(3, 3, true, RED).encodePNG();
    // The stream is a temporary, so it is closed and its data written out at the end of this
    // statement, before the file is registered and read.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    platform::EmbeddedResources::add(u"LogoClass", file);
    auto logo = AssetsManager::getImgFromLibrary(u"LogoClass", 2);
    EXPECT_EQ(logo->bitmapData()->width(), 6);
    EXPECT_EQ(messageOf([] { AssetsManager::getImgFromLibrary(u"NoSuchClass"); }),
              "Class named 'NoSuchClass' was not found. Can't create bitmap from a null class.");
    auto shape = platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(5, 5));
    // This sets the object's display scale and leaves its 5x5 pixels as they are, whereas
    // getResizedBitmap below returns a bitmap with new pixels.
    AssetsManager::setAssetToCorrectSize(*shape, 3);
    EXPECT_EQ(shape->scaleX(), 3);
    EXPECT_EQ(shape->scaleY(), 3);
    initGui(2);
    // The width follows from the pixels and the 2 given to initGui: 5 * 2 = 10. The scale of 3 set
    // on the object above does not enter into it.
    EXPECT_EQ(AssetsManager::getResizedBitmap(*shape)->bitmapData()->width(), 10);
}

}  // namespace
}  // namespace screenstest
