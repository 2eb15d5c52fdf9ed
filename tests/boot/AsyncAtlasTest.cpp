// Atlases whose sheet comes from a URL: placeholders of the right size redrawn in place, the
// lock and its shared download, sequences on one download, failures, textures, and a sheet from
// a local HTTP server.
#include <gtest/gtest.h>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/assetManagment/BitmapAtlas.hpp"
#include "pimora/guiModule/streamingData/LoaderDescriptor.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::ScriptedReply;
using platform::ScriptedTransport;
using platform::String;

// The top byte is alpha, so these are opaque values that can be compared whole with getPixel32,
// where an untouched transparent pixel reads 0.
constexpr uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, GREEN = 0xFF00FF00;

// 60 x 20: red at x 0..19, blue at 20..39, green at 40..59; frames f1..f5 are 4-wide strips of
// the green part, "trim" a 10 x 10 blue square that sits at (5, 5) inside a 20 x 20 frame.
std::string sheetPng() {
    // The sheet starts transparent and the three fills cover it exactly (20 + 20 + 20 = 60). PNG
    // is lossless, so tests may compare colours for equality after decoding.
    platform::BitmapData sheet(60, 20, true, 0);
    sheet.fillRect(platform::Rectangle(0, 0, 20, 20), RED);
    sheet.fillRect(platform::Rectangle(20, 0, 20, 20), BLUE);
    sheet.fillRect(platform::Rectangle(40, 0, 20, 20), GREEN);
    auto bytes = sheet.encodePNG();
    // Built from an iterator range because PNG data contains zero bytes, at which a C-string
    // constructor would stop.
    return std::string(bytes.begin(), bytes.end());
}

// A negative frameX or frameY moves the picture right or down inside its frame. For "trim", -5
// puts the 10 pixels at 5..14 of a 20-wide frame, leaving a clear border of 5 on each side.
platform::XmlElement atlasXml() {
    return platform::XmlDocument::parse(std::string_view(R"(<TextureAtlas imagePath="sheet.png">
        <SubTexture name="red" x="0" y="0" width="20" height="20"/>
        <SubTexture name="blue" x="20" y="0" width="20" height="20"/>
        <SubTexture name="f1" x="40" y="0" width="4" height="20"/>
        <SubTexture name="f2" x="44" y="0" width="4" height="20"/>
        <SubTexture name="f3" x="48" y="0" width="4" height="20"/>
        <SubTexture name="f4" x="52" y="0" width="4" height="20"/>
        <SubTexture name="f5" x="56" y="0" width="4" height="20"/>
        <SubTexture name="trim" x="20" y="0" width="10" height="10" frameX="-5" frameY="-5" frameWidth="20" frameHeight="20"/>
    </TextureAtlas>)"))
        .root();
}

class AsyncAtlasTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // Scripted after the base set-up, which brings in the fresh process state. The reply comes
        // only as virtual time moves, and the tests' advance(100) is long enough for it.
        ScriptedTransport::instance().script(kUrl, ScriptedReply::text(sheetPng(), 200, 50));
    }
    BitmapAtlasPtr makeAtlas(const std::string& url = kUrl) {
        // The atlas is registered under u"remote", the name every lookup here uses, so a test can
        // drop the returned pointer and still find its pictures.
        return PimoraGuiModule::createAsyncSpriteAtlas(u"remote", platform::fromUtf8(url), atlasXml());
    }
    size_t sheetRequests() const {
        // Compares the whole URL, so requests to other addresses, such as the analytics host,
        // don't disturb the count. It covers the test from its start, not since the last call.
        size_t n = 0;
        for (const auto& r : ScriptedTransport::instance().requests())
            if (r.url == kUrl) ++n;
        return n;
    }
    static constexpr const char* kUrl = "http://sheets.test/sheet.png";
};

TEST_F(AsyncAtlasTest, APlaceholderOfTheRightSizeIsFilledInPlace) {
    makeAtlas();
    platform::BitmapPtr red = AssetsManager::getImg(u"red", u"remote");
    ASSERT_NE(red, nullptr);
    // Held across the download so that the later check compares the object itself. A bitmap
    // already on display keeps pointing at this data, so swapping in new data would leave it
    // transparent.
    const platform::BitmapDataPtr data = red->bitmapData();
    EXPECT_EQ(data->width(), 20);
    EXPECT_EQ(data->height(), 20);
    EXPECT_EQ(data->getPixel32(10, 10), 0u);  // transparent until the sheet is here
    auto again = AssetsManager::getImg(u"red", u"remote");  // the same image: shared data
    EXPECT_EQ(again->bitmapData(), data);
    advance(100);
    EXPECT_EQ(red->bitmapData(), data);  // the same data, redrawn
    EXPECT_EQ(data->getPixel32(10, 10), RED);
    // The bottom-left corner shows that the redraw reaches the last row, not just the middle.
    EXPECT_EQ(again->bitmapData()->getPixel32(0, 19), RED);
}

TEST_F(AsyncAtlasTest, TrimmedAndScaledPlaceholdersMatchTheirPictures) {
    makeAtlas();
    auto trim = AssetsManager::getImg(u"trim", u"remote");
    auto big = AssetsManager::getImg(u"blue", u"remote", 2.0);
    EXPECT_EQ(trim->bitmapData()->width(), 20);
    EXPECT_EQ(big->bitmapData()->width(), 40);
    advance(100);
    // The picture fills 5..14 of the frame, so (2, 2) and (17, 17) lie in the border on opposite
    // sides and (10, 10) lies inside.
    const auto& t = *trim->bitmapData();
    EXPECT_EQ(t.getPixel32(2, 2), 0u);  // outside the picture, inside its frame
    EXPECT_EQ(t.getPixel32(10, 10), BLUE);
    EXPECT_EQ(t.getPixel32(17, 17), 0u);
    // At scale 2 the picture spans 0..39. Both points lie past 19, where a picture drawn at its
    // original size would end, so they prove that the drawing is scaled and not just the
    // placeholder.
    EXPECT_EQ(big->bitmapData()->getPixel32(20, 20), BLUE);
    EXPECT_EQ(big->bitmapData()->getPixel32(30, 30), BLUE);
}

TEST_F(AsyncAtlasTest, AnUnlockedAtlasDownloadsOncePerPlaceholder) {
    auto atlas = makeAtlas();
    AssetsManager::getImg(u"red", u"remote");
    AssetsManager::getImg(u"blue", u"remote");
    advance(100);
    // Without a lock there is no shared loader, so the two lookups made before any reply cost one
    // request each.
    EXPECT_EQ(sheetRequests(), 2u);
    EXPECT_FALSE(atlas->locked());
}

TEST_F(AsyncAtlasTest, AfterLoadAndLockAsyncNewLookupsComeFilledWithoutADownload) {
    auto atlas = makeAtlas();
    int completions = 0;
    // The lock takes effect at once, before the sheet arrives, and the callback runs later, when
    // the download succeeds.
    atlas->loadAndLockAsync([&] { ++completions; });
    EXPECT_TRUE(atlas->locked());
    auto early = AssetsManager::getImg(u"red", u"remote");  // joins the shared download
    advance(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(early->bitmapData()->getPixel32(5, 5), RED);
    // The count is recorded rather than assumed, so the check below says just that the late lookup
    // adds no request.
    const size_t requests = sheetRequests();
    auto late = AssetsManager::getImg(u"blue", u"remote");
    EXPECT_EQ(late->bitmapData()->getPixel32(5, 5), BLUE);  // filled before the lookup returned
    // Gives a stray download or a second callback time to show up before the counts are checked
    // again.
    advance(100);
    EXPECT_EQ(sheetRequests(), requests);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(atlas->sharedLoader(), nullptr);
    EXPECT_NE(atlas->sharedLoader()->sheet(), nullptr);  // kept for the atlas's life
    // Destroying the content releases the loader, and with it the atlas's hold on the decoded
    // sheet.
    atlas->destroyContent();
    EXPECT_EQ(atlas->sharedLoader(), nullptr);
}

TEST_F(AsyncAtlasTest, ASequenceSharesOneDownloadAndTheAtlasStaysUnlocked) {
    auto atlas = makeAtlas();
    // u"f" is a name prefix: it matches f1 to f5 and none of "red", "blue" or "trim", hence five
    // frames.
    auto frames = AssetsManager::getAnimationSequence(u"f", u"remote", true, 1.0);
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 5u);
    EXPECT_FALSE(atlas->locked());
    EXPECT_EQ(atlas->sharedLoader(), nullptr);  // forgotten; it finishes on its own
    for (const auto& f : *frames) EXPECT_EQ(f->getPixel32(1, 1), 0u);
    advance(100);
    // Five frames cost one request, whereas separate lookups on an unlocked atlas cost one each.
    EXPECT_EQ(sheetRequests(), 1u);
    for (const auto& f : *frames) {
        EXPECT_EQ(f->width(), 4);
        EXPECT_EQ(f->getPixel32(1, 1), GREEN);
    }
}

TEST_F(AsyncAtlasTest, AFailedDownloadLeavesThePlaceholdersTransparent) {
    // Replaces the good reply scripted in SetUp for the same URL, so it has to come before the
    // lookups that start downloads.
    ScriptedTransport::instance().script(kUrl, ScriptedReply::text("gone", 404, 20));
    auto atlas = makeAtlas();
    int completions = 0;
    auto red = AssetsManager::getImg(u"red", u"remote");
    auto blue = AssetsManager::getImg(u"blue", u"remote");
    advance(100);
    EXPECT_EQ(red->bitmapData()->getPixel32(5, 5), 0u);
    EXPECT_EQ(blue->bitmapData()->getPixel32(5, 5), 0u);
    // One line per failed download: two here for the two separate lookups, then a third from the
    // shared download below.
    EXPECT_EQ(tracedCount(u"[guiModule.streamingData::LoaderDescriptor] : error while loading url bitmapatlas"), 2u);

    atlas->loadAndLockAsync([&] { ++completions; });
    advance(100);
    EXPECT_EQ(completions, 0);  // a failure never calls back
    EXPECT_EQ(tracedCount(u"error while loading url bitmapatlas"), 3u);
    // After the failed shared download a new lookup still returns a placeholder rather than null.
    EXPECT_EQ(AssetsManager::getImg(u"f1", u"remote")->bitmapData()->getPixel32(1, 1), 0u);
}

TEST_F(AsyncAtlasTest, TexturesMadeFromPlaceholdersReceiveThePictures) {
    auto atlas = makeAtlas();
    atlas->loadAndLockAsync();
    auto textures = AssetsManager::getTextureSequence(u"f", u"remote", true, 1.0);
    ASSERT_TRUE(textures.has_value());
    ASSERT_EQ(textures->size(), 5u);
    // Each of the five textures waits for its own picture, and the count falls to 0 once the sheet
    // is drawn.
    EXPECT_EQ(atlas->waitingTextureCount(), 5u);
    const auto texture = (*textures)[2].texture;
    // The first upload carries the transparent placeholder. Redrawing the bitmap data doesn't
    // change pixels already uploaded, so the picture needs a second upload, which takes the count
    // from 1 to 2.
    EXPECT_EQ(texture->uploadCount(), 1u);
    advance(100);
    EXPECT_EQ(atlas->waitingTextureCount(), 0u);
    EXPECT_EQ(texture->uploadCount(), 2u);
    EXPECT_EQ(texture->pixels().getPixel32(1, 1), GREEN);
}

TEST_F(AsyncAtlasTest, LoadersRefuseAnEmptyUrl) {
    // An atlas built from a bitmap has no URL to load. The 10 x 10 sheet is smaller than the
    // regions in the XML, which doesn't matter because no picture is looked up.
    auto sheet = platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(10, 10, true, RED));
    auto embedded = AssetsManager::createSpriteAtlas(u"embedded", sheet, atlasXml());
    try {
        embedded->loadAndLockAsync();
        // Without this line, a call that throws nothing would pass the test. The try block is used
        // instead of EXPECT_THROW because the message is checked too.
        ADD_FAILURE() << "no error";
    } catch (const platform::IllegalOperationError& e) {
        EXPECT_EQ(e.message, u"cant parse null url!");
    }
    EXPECT_THROW(LoaderDescriptor::create(u"", nullptr), platform::IllegalOperationError);
}

TEST_F(AsyncAtlasTest, ASheetFromALocalHttpServer) {
    // Has to happen before the atlas starts its download, or the request would go to the scripted
    // replies instead of the local server.
    platform::ProcessState::drop<platform::ScriptedTransport>();  // real HTTP from here on
    testsupport::HttpPeer peer;
    testsupport::HttpPeerReply reply;
    reply.body = sheetPng();
    reply.contentType = "image/png";
    reply.stallMs = 50;
    peer.route("GET", "/atlas/sheet.png", reply);
    auto atlas = makeAtlas(peer.url("/atlas/sheet.png"));
    bool done = false;
    atlas->loadAndLockAsync([&] { done = true; });
    auto red = AssetsManager::getImg(u"red", u"remote");
    auto trim = AssetsManager::getImg(u"trim", u"remote");
    // Advancing virtual time doesn't wait for a socket, so the loop runs until the callback fires.
    // The pixels are checked with no further advance, so images that joined the download must be
    // filled by then.
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(red->bitmapData()->getPixel32(3, 3), RED);
    EXPECT_EQ(trim->bitmapData()->getPixel32(10, 10), BLUE);
    EXPECT_GE(peer.requestCount(), 1u);
}

}  // namespace
}  // namespace boottest
