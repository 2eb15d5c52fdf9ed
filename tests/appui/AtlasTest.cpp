// The built sprite atlas: every picture the app asks for is in its description, and each one
// is cut from the sheet at its design size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "lexiquill/assets/AppResources.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using lexiquill::AppResources;
using platform::String;

// The pictures of the asset list, with their design sizes.
const std::vector<std::tuple<String, int, int>> kPictures = {
    {u"msgBg", 650, 260},         {u"logo", 280, 120},        {u"seperator", 2, 60},
    {u"menuToOpenBtn", 56, 56},   {u"settingsBtn", 48, 48},   {u"smallArrow", 20, 30},
    {u"bigArrow", 40, 60},        {u"searchIcon", 36, 36},    {u"searchIconEdit", 36, 36},
    {u"fullCheckBtn", 300, 90},   {u"checkBtn", 240, 64},     {u"copyIcon", 50, 50},
    {u"shareBtn", 50, 50},        {u"backIcon", 50, 50},      {u"backIconUp", 50, 50},
};

// Every picture name the app's sources hand to an atlas lookup or a style's picture field.
std::set<String> namesAskedForBySources() {
    // The sources are read from disk at run time, in the folder beside the asset directory, so a
    // newly added lookup is checked without touching this test.
    const std::filesystem::path root = std::filesystem::path(LEXIQUILL_SOURCE_ASSETS).parent_path() / "lexiquill";
    // One to six non-word characters may stand between the identifier and the literal: one in
    // getImg(u"logo", three in picture = u"logo". Group 2 is the bare name. A name that arrives
    // through a variable is not found this way.
    const std::regex use(R"((getImg|getGuiImg|hasBitmap|getBitmapByName|assetName|iconAsset|picture)\W{1,6}u\"(\w+)\")");
    std::set<String> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a named string because the regex iterator and its matches point into it; a
        // temporary would be gone before the loop reads them.
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), use), end; it != end; ++it)
            names.insert(platform::fromUtf8((*it)[2].str()));
    }
    return names;
}

class AtlasTest : public testsupport::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // This fixture derives from GuiFixture and never boots the app, so it loads the app's
        // resources itself.
        AppResources::load();
    }
    void TearDown() override {
        GuiFixture::TearDown();
    }
};

TEST_F(AtlasTest, EveryNameTheAppAsksForIsInTheDescription) {
    const auto described = AppResources::atlasNames();
    const std::set<String> inAtlas(described.begin(), described.end());
    // The set drops repeats, so the sizes differ as soon as one name occurs twice: 16 entries with
    // one repeat leave 15.
    EXPECT_EQ(inAtlas.size(), described.size()) << "a name is described twice";
    for (const auto& [name, w, h] : kPictures) EXPECT_TRUE(inAtlas.count(name)) << platform::toUtf8(name);
    // Checked in one direction only: a picture in the atlas that no source asks for still passes.
    const auto asked = namesAskedForBySources();
    for (const auto& name : asked) EXPECT_TRUE(inAtlas.count(name)) << "asked for: " << platform::toUtf8(name);
}

TEST_F(AtlasTest, EachPictureIsCutAtItsDesignSizeAndIsNotEmpty) {
    // The atlas is built here from the embedded description and sheet under the name mainAtlas,
    // the same name the lookups below use.
    const auto xml = platform::XmlDocument::parse(platform::EmbeddedResources::xmlText(AppResources::ATLAS_XML)).root();
    auto sheet = platform::make<platform::Bitmap>(platform::EmbeddedResources::bitmapData(AppResources::ATLAS_SHEET));
    pimora::PimoraGuiModule::createSpriteAtlas(u"mainAtlas", sheet, xml);
    for (const auto& [name, w, h] : kPictures) {
        SCOPED_TRACE(platform::toUtf8(name));
        auto picture = pimora::AssetsManager::getImg(name, u"mainAtlas", 1);
        // A missing picture ends the whole test, not just this round, since the next lines
        // dereference it.
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->bitmapData()->width(), w);
        EXPECT_EQ(picture->bitmapData()->height(), h);
        // Something is drawn: at least one pixel is not fully transparent.
        auto data = picture->bitmapData();
        // Shifting by 24 leaves the alpha byte: 0x01000000 gives 1 and counts as drawn, 0x00FFFFFF
        // gives 0 and does not. Both loops stop at the first drawn pixel.
        bool drawn = false;
        for (int y = 0; y < h && !drawn; ++y)
            for (int x = 0; x < w && !drawn; ++x) drawn = (data->getPixel32(x, y) >> 24) != 0;
        EXPECT_TRUE(drawn);
    }
    // The background covers its whole picture (no transparency).
    auto bg = platform::EmbeddedResources::bitmapData(AppResources::BACKGROUND);
    EXPECT_GE(bg->width(), 750);
    // The centre pixel is the sample, and 0xFF means fully opaque; at a width of 750 it lies in
    // column 375.
    EXPECT_EQ(bg->getPixel32(bg->width() / 2, bg->height() / 2) >> 24, 0xFFu);
}

}  // namespace
