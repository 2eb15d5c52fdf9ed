/*
 * Checks bitmap elements and text labels built on GPU images. Bitmaps are followed through sharing
 * a texture, cloning and being destroyed. Labels are judged by how many pixels their picture
 * covers, which shows that a change was really drawn and not just stored. The locale test loads
 * strings from a scripted reply and then makes labels, since the lookup happens when a label is
 * constructed.
 */
#include <gtest/gtest.h>

#include "pimora/guiModule/gpu/bitmap/StrBitmap.hpp"
#include "pimora/guiModule/gpu/text/StrTextQuick.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/locale/LocaleManager.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/support/GuiFixture.hpp"

using namespace pimora;
using platform::make;
namespace g = platform::gpu;

namespace {

class StrBitmapTextTest : public testsupport::GuiFixture {};

g::ImagePtr solidImage(int w, int h) {
    platform::BitmapData data(w, h, true, 0xFF00AA00);
    return make<g::Image>(g::Texture::fromBitmapData(data));
}

// How many pixels of the label's picture are not transparent.
int covered(StrElement& label) {
    auto image = std::dynamic_pointer_cast<g::Image>(label.getChildAt(0));
    // A count is zero or more, so -1 sets a label without an image apart from one with an empty
    // picture.
    if (!image) return -1;
    const platform::BitmapData& px = image->texture()->pixels();
    int n = 0;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) n += (px.getPixel32(x, y) >> 24) > 0;
    return n;
}

}  // namespace

TEST_F(StrBitmapTextTest, BitmapsShareTexturesAndRefuseToCloneOnceDestroyed) {
    auto source = solidImage(12, 8);
    auto b = StrBitmap::fromImage(source);
    EXPECT_EQ(b->texture(), source->texture());
    EXPECT_EQ(b->numChildren(), 1);
    EXPECT_EQ(b->width(), 12);
    // The clone shares the texture but gets an ID of its own. The cast is asserted because the
    // next lines use the result.
    auto c = std::dynamic_pointer_cast<StrBitmap>(b->clone());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texture(), source->texture());
    EXPECT_NE(c->id(), b->id());

    auto bmp = make<platform::Bitmap>(std::make_shared<platform::BitmapData>(5, 5, true, 0xFFFF0000));
    auto fresh = StrBitmap::fromBitmap(*bmp);
    EXPECT_EQ(fresh->texture()->nativeWidth(), 5);

    b->destroy();
    EXPECT_FALSE(b->texture());
    EXPECT_TRUE(source->texture());  // the shared texture outlives the destroyed bitmap
    // Caught by hand, since EXPECT_THROW would not look at the message. Just its beginning is
    // compared; what follows that text is left open.
    try {
        b->clone();
        ADD_FAILURE() << "cloned after destroy";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(platform::startsWith(e.message, u"This item cant be cloned. Current StrBitmap"));
    }
    try {
        make<StrBitmap>(std::nullopt);
        ADD_FAILURE() << "made without pixels";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(platform::startsWith(e.message, u"No bitmap data supplied in GuiBitmap constructor."));
    }
    EXPECT_THROW(make<StrBitmap>(platform::String(u"noSuchImage")), platform::Error);
}

TEST_F(StrBitmapTextTest, TheLabelIsOneImageRedrawnOnEveryChange) {
    auto plain = make<StrTextQuick>(u"Hello");
    EXPECT_EQ(plain->size(), StrTextQuick::NO_VALUE);
    EXPECT_EQ(plain->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<g::Image>(plain->getChildAt(0)));
    // Width and coverage are kept as the baseline for the stroke and size changes below.
    const double plainWidth = plain->width();
    const int plainCover = covered(*plain);
    EXPECT_GT(plainCover, 0);

    auto stroked = make<StrTextQuick>(u"Hello", StrTextQuick::NO_VALUE, StrTextQuick::NO_VALUE, u"", 0x000000);
    EXPECT_EQ(stroked->strokeSize(), 2u);
    EXPECT_GT(covered(*stroked), plainCover);  // the glow covers more
    stroked->setStrokeThickness(1);
    EXPECT_EQ(stroked->strokeSize(), 1u);
    // Coverage has to come back to exactly the plain label's count, so a redraw may leave nothing
    // of the earlier glow behind.
    stroked->setStrokeColor(StrTextQuick::NO_VALUE);
    EXPECT_EQ(stroked->numChildren(), 1);
    EXPECT_EQ(covered(*stroked), plainCover);

    plain->setTextSize(30);
    EXPECT_EQ(plain->size(), StrTextQuick::NO_VALUE);
    // The requested size shows up in pixelSize, scaled and with one added, while size() goes on
    // reporting NO_VALUE.
    EXPECT_EQ(plain->pixelSize(), uint32_t(ScalingFactors::getScaleNum(30) + 1));
    EXPECT_NE(plain->width(), plainWidth);
    plain->setText(u"Hello, longer");
    EXPECT_EQ(plain->text(), u"Hello, longer");
    EXPECT_EQ(plain->numChildren(), 1);
}

TEST_F(StrBitmapTextTest, TheLocaleIsAskedOnceAtConstructionAndOnlyNoAnswerFallsBack) {
    // The reply has to be in place before register_ is called for the same address.
    platform::ScriptedTransport::instance().script(
        "http://locale.test/fr.xml",
        platform::ScriptedReply::text(R"(<locale><strings leftToRight="true">
            <s key="Hello" value="Bonjour"/><s key="Empty" value=""/></strings></locale>)"));
    bool loaded = false;
    LocaleManager::Instance().register_(u"http://locale.test/fr.xml", u"fr", [&] { loaded = true; });
    // The callback sets the flag while the runtime is being run, so the locale is made current
    // only once its strings are there.
    ASSERT_TRUE(rt().runUntil([&] { return loaded; }));
    LocaleManager::Instance().setCurrentLocale(platform::String(u"fr"));

    const struct {
        const char16_t* given;
        const char16_t* shown;
    } cases[] = {{u"Hello", u"Bonjour"}, {u"Other", u"Other"}, {u"Empty", u""}};
    // An entry counts as an answer whatever its value, so "Empty" does not fall back to its key.
    // "Other" has no entry and is shown as given.
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.given));
        EXPECT_EQ(make<StrTextQuick>(c.given)->text(), c.shown);
    }
    auto label = make<StrTextQuick>(u"Hello");
    const int translatedCover = covered(*label);
    label->setText(u"Hello");  // a later text is shown as given
    EXPECT_EQ(label->text(), u"Hello");
    // The two words cover different numbers of pixels, so this proves the picture was redrawn
    // along with the stored text.
    EXPECT_NE(covered(*label), translatedCover);
    // The French strings are still loaded and current, yet with the lookup switched off a new
    // label keeps its key.
    LocaleManager::Instance().setEnable(false);
    EXPECT_EQ(make<StrTextQuick>(u"Hello")->text(), u"Hello");
}
