/*
 * Queues assets by priority, lets the integrator fetch them from temporary files or a local HTTP
 * peer, and checks what it files, logs and reports. The order of callbacks is the main subject, so
 * the fixture writes ready, all, complete and error into a single list, events, and tests compare
 * that list as a whole. init() has to come before add() and load(). After load() the preload queue
 * runs first, then ready is reported and the background queue starts, while on-demand assets only
 * wait. Finished assets are looked up by ID or by URL in separate registries for bitmaps, XML,
 * sounds and other objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "pimora/pimoraAssetsIntegrator/descriptors/AssetDescriptor.hpp"
#include "pimora/pimoraAssetsIntegrator/priority/AssetPriority.hpp"
#include "pimora/pimoraAssetsIntegrator/utils/AssetsUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/screens/ScreensFixture.hpp"
#include "tests/support/HttpPeer.hpp"
#include "tests/support/TempDir.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;
using Kind = AssetDescriptor::Kind;

std::string pngBytes(uint32_t argb, int w = 3, int h = 2) {
    platform::BitmapData bmd(w, h, true, argb);
    auto bytes = bmd.encodePNG();
    // Built from the iterator range because PNG data contains zero bytes, at which a conversion
    // from a plain character pointer would stop.
    return std::string(bytes.begin(), bytes.end());
}

// A short mono 16-bit PCM WAV of silence.
std::string wavBytes(int samples = 800) {
    // Shifting writes the low byte first whatever the host's byte order, as RIFF requires.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = samples * 2;
    // The sizes must agree with each other: 800 samples of two bytes make a 1600-byte data chunk
    // and a RIFF size of 1636. At 8000 samples and 16000 bytes a second that is a tenth of a
    // second of sound.
    return "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) +
           le16(16) + "data" + le32(data) + std::string(data, '\0');
}

// Keeps the temporary files and the two logs a test compares. The callbacks made here capture
// this, so they may run only while the fixture is alive.
class AssetsIntegratorTest : public ScreensFixture {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its URL is handed out.
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return "file://" + (dir.path() / name).string();
    }
    AssetDescriptorPtr asset(const String& id, const std::string& url, const char16_t* priority) {
        auto d = AssetDescriptor::create();
        d->ID = id;
        d->URL = platform::fromUtf8(url);
        d->assetPriority = priority;
        // The ID is captured by value since the callback runs long after asset() has returned.
        // Errors are logged as "text" or "none", which records whether a message came with them
        // without tying tests to its wording.
        d->onComplete = [this, id] { events.push_back(u"complete " + id); };
        d->onError = [this, id](const std::optional<String>& text) {
            events.push_back(u"error " + id + (text ? u" text" : u" none"));
        };
        return d;
    }
    void init() {
        // The first callback marks the end of the preload, the second the background queue running
        // empty. The second can come repeatedly, because later adds start that queue again.
        PimoraAssetsIntegrator::init([this] { events.push_back(u"ready"); },
                                     [this] { events.push_back(u"all"); });
    }
    bool runUntilSeen(const String& event, double maxMs = 10000) {
        return rt().runUntil(
            [&] { return std::find(events.begin(), events.end(), event) != events.end(); }, maxMs);
    }
    std::vector<String> progressTexts() const {
        std::vector<String> out;
        // Comparing as text fixes each digit of the value, as in 33.333333333333336, and makes a
        // failed comparison easy to read.
        for (double p : progress) out.push_back(platform::Number::toString(p));
        return out;
    }

    testsupport::TempDir dir;
    std::vector<String> events;
    std::vector<double> progress;
};

TEST_F(AssetsIntegratorTest, KindComesFromTheEndOfTheUrlWithoutRegardToCase) {
    struct Case {
        const char16_t* url;
        Kind kind;
    } cases[] = {
        {u"a/b.mp3", Kind::Audio}, {u"x.WAV", Kind::Audio},  {u"s.xml", Kind::Xml},   {u"p.bmp", Kind::Image},
        {u"p.jpg", Kind::Image},   {u"p.JPEG", Kind::Image}, {u"p.Png", Kind::Image}, {u"p.png?v=2", Kind::None},
        {u"noextpng", Kind::Image}, {u"p.gif", Kind::None},  {u"", Kind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetDescriptor::kindOf(c.url), c.kind) << platform::toUtf8(c.url);
}

TEST_F(AssetsIntegratorTest, UseBeforeInitRaisesAndBitmapLookupsStaySilent) {
    auto d = asset(u"a", "x.png", AssetPriority::PRELOADED);
    const String start = u"PimoraAssetsIntegrator was not initialized! it will not work currectly. \n"
                         u"To initiate - invoke AssetsIntegrator.init();\n {";
    // Nothing in this test calls init(). Each of the four entry points must raise by itself, and
    // only the start of the message is compared because details follow the opening brace.
    for (auto call : std::vector<std::function<void()>>{
             [&] { PimoraAssetsIntegrator::add(d); }, [&] { PimoraAssetsIntegrator::addHighPriority(d); },
             [&] { PimoraAssetsIntegrator::load(); },
             [&] { PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(1)); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message.substr(0, start.size()), start);
        }
    }
    const size_t before = traced.size();
    // The second argument turns off the log line for a miss. The trace count is taken before these
    // two lookups to show that they add nothing, and the same lookup without the argument logs
    // once.
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"a", false), nullptr);
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByURL(u"a", false), nullptr);
    EXPECT_EQ(traced.size(), before);
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"a"), nullptr);
    EXPECT_EQ(tracedCount(u"Asset not found by id:'a' as a Bitmap."), 1u);
}

TEST_F(AssetsIntegratorTest, PreloadRunsInOrderWithProgressThenReadyThenBackground) {
    init();
    const auto png = write("pic.png", pngBytes(0xFF112233));
    const auto xml = write("data.xml", "<root><item a='1'/></root>");
    const auto wav = write("beep.wav", wavBytes());
    const auto bg = write("bg.png", pngBytes(0xFF00FF00, 5, 4));
    PimoraAssetsIntegrator::add(asset(u"pic", png, AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::add(asset(u"data", xml, AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::add(asset(u"beep", wav, AssetPriority::PRELOADED));
    // Added before load() like the others, but it is no part of the preload: progress below is
    // counted over three assets, and this one starts only after ready.
    PimoraAssetsIntegrator::add(asset(u"bg", bg, AssetPriority::BACKGROUND));
    PimoraAssetsIntegrator::load([this](double p) { progress.push_back(p); });
    ASSERT_TRUE(runUntilSeen(u"all"));
    // Progress is the finished share of the three preloaded assets in percent, with one report at
    // the start: 0, 1/3, 2/3, 1. The background image adds no fifth value.
    EXPECT_EQ(progressTexts(), (std::vector<String>{u"0", u"33.333333333333336", u"66.66666666666667", u"100"}));
    // Each descriptor's callback comes after its asset is filed and the next one started; the
    // last preloaded asset's callback comes after the ready callback.
    EXPECT_EQ(events, (std::vector<String>{u"complete pic", u"complete data", u"ready", u"complete beep",
                                           u"all", u"complete bg"}));
    EXPECT_EQ(tracedCount(u"progress downloading current queue:33.333333333333336"), 1u);
    EXPECT_EQ(tracedCount(u"finished loading asset with url: 'file://"), 4u);
    EXPECT_EQ(tracedCount(u"Submitting asset with ID:'pic' and URL:'file://"), 1u);
    EXPECT_EQ(tracedCount(u"' detected as a Bitmap"), 2u);
    EXPECT_EQ(tracedCount(u"' detected as a XML"), 1u);
    EXPECT_EQ(tracedCount(u"' detected as a Sound"), 1u);

    auto pic = PimoraAssetsIntegrator::getBitmapByID(u"pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic, PimoraAssetsIntegrator::getBitmapByURL(platform::fromUtf8(png)));
    EXPECT_EQ(pic->bitmapData()->width(), 3);
    // Its pixels survive the next image loaded into the shared loader.
    EXPECT_EQ(pic->bitmapData()->getPixel32(1, 1), 0xFF112233u);
    // The image is 5 by 4, so (4, 3) is its last pixel. The different size and colour would reveal
    // a mix-up with the first picture.
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"bg")->bitmapData()->getPixel32(4, 3), 0xFF00FF00u);
    auto data = PimoraAssetsIntegrator::getXMLByID(u"data");
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(data.child(u"item").attribute(u"a"), u"1");
    EXPECT_TRUE(PimoraAssetsIntegrator::getXMLByURL(platform::fromUtf8(xml)).sameElement(data));
    // Registries are kept by type: an ID filed as XML isn't found as an object, and that miss is
    // logged under the object's wording.
    EXPECT_FALSE(PimoraAssetsIntegrator::getObjectByID(u"data").has_value());
    EXPECT_EQ(tracedCount(u"Asset not found by id:'data' as an Object."), 1u);
    auto beep = PimoraAssetsIntegrator::getSoundByID(u"beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_GT(beep->length(), 0);
    EXPECT_EQ(PimoraAssetsIntegrator::getSoundByURL(platform::fromUtf8(wav)), beep);
}

TEST_F(AssetsIntegratorTest, AFailedAssetIsLoggedAndTheQueueGoesOn) {
    init();
    const auto good = write("good.png", pngBytes(0xFFFFFFFF));
    PimoraAssetsIntegrator::add(asset(u"missing", "file://" + (dir.path() / "none.png").string(),
                                      AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::add(asset(u"good", good, AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::load([this](double p) { progress.push_back(p); });
    ASSERT_TRUE(runUntilSeen(u"complete good"));
    // The background queue is empty, so all follows ready immediately, and both come before the
    // last preloaded asset's own callback.
    EXPECT_EQ(events, (std::vector<String>{u"error missing text", u"ready", u"all", u"complete good"}));
    // A failed asset counts as done. Otherwise progress would stop at 50 and the preload would
    // never report that it is ready.
    EXPECT_EQ(progressTexts(), (std::vector<String>{u"0", u"50", u"100"}));
    EXPECT_EQ(tracedCount(u"Error loading asset with url: 'file://"), 1u);
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"missing", false), nullptr);
    EXPECT_NE(PimoraAssetsIntegrator::getBitmapByID(u"good"), nullptr);
}

TEST_F(AssetsIntegratorTest, AssetsThatCannotBeFetchedFailWithoutStallingTheQueue) {
    init();
    const auto good = write("good.png", pngBytes(0xFFFFFFFF));
    // Neither URL ends in a known type, and both fail through onError, the first without a message
    // and the second with one. The good file behind them shows that the queue moves on after each
    // kind of failure.
    PimoraAssetsIntegrator::add(asset(u"short", "a.p", AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::add(asset(u"odd", "file:///x/data.png?v=2", AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::add(asset(u"good", good, AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::load();
    ASSERT_TRUE(runUntilSeen(u"all"));
    EXPECT_EQ(events,
              (std::vector<String>{u"error short none", u"error odd text", u"ready", u"all", u"complete good"}));
    // No log line shows the query.
    EXPECT_EQ(tracedCount(u"v=2"), 0u);
}

TEST_F(AssetsIntegratorTest, AnEmptyPreloadReportsNaNOnceThenReady) {
    init();
    PimoraAssetsIntegrator::load([this](double p) { progress.push_back(p); });
    ASSERT_EQ(progress.size(), 1u);
    // With nothing queued the share is 0 / 0, which is NaN. It needs isnan because NaN compares
    // unequal even to itself.
    EXPECT_TRUE(std::isnan(progress[0]));
    // The runtime hasn't been run since load(), so an empty preload reports ready and all before
    // load() returns. Callers must be prepared for callbacks at that point.
    EXPECT_EQ(events, (std::vector<String>{u"ready", u"all"}));
    EXPECT_TRUE(PimoraAssetsIntegrator::preloadFinished());
}

TEST_F(AssetsIntegratorTest, TheBaseLengthStaysAndASecondLoadRunsThePreloadAgain) {
    init();
    for (int i = 0; i < 3; ++i)
        PimoraAssetsIntegrator::add(asset(u"p" + platform::Number::toString(i),
                                          write("p" + std::to_string(i) + ".png", pngBytes(0xFF000000)),
                                          AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::load();
    ASSERT_TRUE(runUntilSeen(u"all"));
    events.clear();
    // A preloaded asset can still go to the front, to wait for the next load.
    PimoraAssetsIntegrator::addHighPriority(asset(u"late1", write("l1.png", pngBytes(0xFF000000)), AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::addHighPriority(asset(u"late2", write("l2.png", pngBytes(0xFF000000)), AssetPriority::PRELOADED));
    rt().drain();
    EXPECT_EQ(PimoraAssetsIntegrator::preloadQueue()->waiting(), 2u);
    PimoraAssetsIntegrator::load([this](double p) { progress.push_back(p); });
    ASSERT_TRUE(runUntilSeen(u"complete late1"));
    // The base stays 3 from the first load while only two assets wait, so the first report is (3 -
    // 2) / 3, or 33.3 percent, then (3 - 1) / 3, then 100. The second run therefore doesn't begin
    // at 0.
    EXPECT_EQ(progressTexts(), (std::vector<String>{u"33.333333333333336", u"66.66666666666667", u"100"}));
    // Each add after the preload restarts the (empty) background queue.
    EXPECT_EQ(events, (std::vector<String>{u"all", u"all", u"complete late2", u"ready", u"all", u"complete late1"}));
    EXPECT_EQ(PimoraAssetsIntegrator::preloadQueue()->baseLength(), 3u);
}

TEST_F(AssetsIntegratorTest, LoadWhileThePreloadWorksIsIgnored) {
    init();
    PimoraAssetsIntegrator::add(asset(u"a", write("a.png", pngBytes(0xFF000000)), AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::load([this](double p) { progress.push_back(p); });
    std::vector<double> ignored;
    // The first load has started but not finished, since the runtime hasn't run yet. The second
    // call's callback is dropped rather than added, so only the first one receives the two
    // reports, 0 and 100.
    PimoraAssetsIntegrator::load([&](double p) { ignored.push_back(p); });
    ASSERT_TRUE(runUntilSeen(u"all"));
    EXPECT_TRUE(ignored.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), u"ready"), 1);
    EXPECT_EQ(progress.size(), 2u);
}

TEST_F(AssetsIntegratorTest, AfterThePreloadAddsRestartTheBackgroundAndPreloadedAddsAreRefused) {
    init();
    // An empty preload finishes inside this call, which brings the test straight to the state
    // after the preload. The ready and all it logs are cleared away.
    PimoraAssetsIntegrator::load();
    events.clear();
    try {
        PimoraAssetsIntegrator::add(asset(u"late", "late.png", AssetPriority::PRELOADED));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message.rfind(u"Cant add asset to 'AssetPriority.PRELOADED' priority after preloaded assets "
                                  u"finished downloading. {",
                                  0),
                  0u);
    }
    // The refusal comes before any side effect: the asset isn't queued, and the background queue
    // isn't restarted, as that would have logged all.
    EXPECT_EQ(PimoraAssetsIntegrator::preloadQueue()->waiting(), 0u);
    EXPECT_TRUE(events.empty());
    // A priority that is none of the three is queued nowhere, but still restarts the background.
    PimoraAssetsIntegrator::add(asset(u"odd", "x.png", u"AssetPriority.SOMETIME"));
    EXPECT_EQ(events, std::vector<String>{u"all"});
    events.clear();
    // A background asset added now downloads at once; an on-demand one only waits.
    PimoraAssetsIntegrator::add(asset(u"od", write("od.png", pngBytes(0xFF000000)), AssetPriority::ON_DEMAND));
    EXPECT_EQ(events, std::vector<String>{u"all"});
    events.clear();
    PimoraAssetsIntegrator::add(asset(u"bg", write("bg.png", pngBytes(0xFF000000)), AssetPriority::BACKGROUND));
    ASSERT_TRUE(runUntilSeen(u"complete bg"));
    EXPECT_EQ(events, (std::vector<String>{u"all", u"complete bg"}));
    // The on-demand file exists and could be read, yet it is still waiting after the background
    // asset has been downloaded, so running the background queue doesn't touch it.
    EXPECT_EQ(PimoraAssetsIntegrator::onDemandQueue()->waiting(), 1u);
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"od", false), nullptr);
}

TEST_F(AssetsIntegratorTest, PicturesOverHttpWithAFailureOnTheWay) {
    testsupport::HttpPeer peer;
    testsupport::HttpPeerReply png;
    png.body = pngBytes(0xFF0000FF, 2, 2);
    png.contentType = "image/png";
    peer.route("GET", "/a.png", png);
    peer.route("GET", "/atlas.xml", testsupport::HttpPeerReply::text("<TextureAtlas scale='0.5'/>"));
    init();
    // Shared with the callback so that the values outlive whichever of the two goes first.
    auto progressOf = std::make_shared<std::vector<double>>();
    auto a = asset(u"a", peer.url("/a.png"), AssetPriority::PRELOADED);
    a->onProgress = [progressOf](double f) { progressOf->push_back(f); };
    PimoraAssetsIntegrator::add(a);
    // The peer has no route for this path, which supplies the failure in the middle of the run.
    PimoraAssetsIntegrator::add(asset(u"gone", peer.url("/gone.png"), AssetPriority::PRELOADED));
    PimoraAssetsIntegrator::add(asset(u"atlas", peer.url("/atlas.xml?token=secret"), AssetPriority::BACKGROUND));
    PimoraAssetsIntegrator::load();
    // The XML's URL ends in its query, so it has no known kind. A failure's callback comes
    // after the queue went on.
    ASSERT_TRUE(rt().runUntil([&] { return events.size() == 5; }, 20000));
    EXPECT_EQ(events, (std::vector<String>{u"complete a", u"ready", u"error gone text", u"all", u"error atlas text"}));
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByURL(platform::fromUtf8(peer.url("/a.png")))->bitmapData()->getPixel32(0, 0),
              0xFF0000FFu);
    ASSERT_FALSE(progressOf->empty());
    // An asset's own progress is a fraction that ends at 1.0, whereas the queue's progress runs to
    // 100.
    EXPECT_EQ(progressOf->back(), 1.0);
    EXPECT_EQ(tracedCount(u"secret"), 0u);
}

// A Bitmap subclass is no Bitmap for the registries.
class FancyBitmap : public platform::Bitmap {
    using platform::Bitmap::Bitmap;
};

TEST_F(AssetsIntegratorTest, FilingGoesByTheExactClass) {
    init();
    auto d = asset(u"id", "u.png", AssetPriority::ON_DEMAND);
    auto fancy = platform::make<FancyBitmap>();
    // The any holds a pointer declared as Bitmap, but filing looks at the class of the object
    // behind it. A FancyBitmap therefore goes to the object registry, under both its ID and its
    // URL.
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(std::shared_ptr<platform::Bitmap>(fancy)));
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"id", false), nullptr);
    EXPECT_EQ(tracedCount(u"Submitting asset with ID:'id' and URL:'u.png'. Class not detected!"), 1u);
    auto held = PimoraAssetsIntegrator::getObjectByURL(u"u.png");
    ASSERT_TRUE(held.has_value());
    // any_cast needs the exact type that was stored, the Bitmap pointer, even though the object is
    // a FancyBitmap.
    EXPECT_EQ(std::any_cast<std::shared_ptr<platform::Bitmap>>(held), fancy);
    // A later object under the same keys replaces the earlier one of its kind.
    auto plain = platform::make<platform::Bitmap>();
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(plain));
    auto plain2 = platform::make<platform::Bitmap>();
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(plain2));
    EXPECT_EQ(PimoraAssetsIntegrator::getBitmapByID(u"id"), plain2);
    // The same ID now also leads to an XML entry. Replacement happens within one registry, so
    // different kinds can share a key.
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(platform::XmlDocument::parse(u"<a/>")));
    EXPECT_EQ(PimoraAssetsIntegrator::getXMLByID(u"id").localName(), u"a");
    EXPECT_EQ(AssetsUtils::getClass(std::any(42)), std::type_index(typeid(int)));
}

TEST_F(AssetsIntegratorTest, DestroyEmptiesOnlySomeRegistries) {
    init();
    auto d = asset(u"id", "u.any", AssetPriority::ON_DEMAND);
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(platform::make<platform::Bitmap>()));
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(platform::XmlDocument::parse(u"<a/>")));
    PimoraAssetsIntegrator::submitAssetDescriptor(d, std::any(String(u"text")));
    // Clears the XML and object entries kept by ID and drops the preload queue. Both bitmap
    // registries and the XML and object entries kept by URL survive, and initialized() still
    // answers true, so it can't be used to tell whether queues exist.
    PimoraAssetsIntegrator::Destroy();
    EXPECT_NE(PimoraAssetsIntegrator::getBitmapByID(u"id"), nullptr);
    EXPECT_NE(PimoraAssetsIntegrator::getBitmapByURL(u"u.any"), nullptr);
    EXPECT_TRUE(PimoraAssetsIntegrator::getXMLByID(u"id").isNull());
    EXPECT_FALSE(PimoraAssetsIntegrator::getXMLByURL(u"u.any").isNull());
    EXPECT_FALSE(PimoraAssetsIntegrator::getObjectByID(u"id").has_value());
    EXPECT_TRUE(PimoraAssetsIntegrator::getObjectByURL(u"u.any").has_value());
    EXPECT_EQ(PimoraAssetsIntegrator::preloadQueue(), nullptr);
    EXPECT_TRUE(PimoraAssetsIntegrator::initialized());
}

TEST_F(AssetsIntegratorTest, AnImageWithoutALoaderRaises) {
    auto d = asset(u"a", "pic.png", AssetPriority::ON_DEMAND);
    try {
        // The descriptor is used on its own, without init(). The URL's ending makes it an image,
        // and images need a loader passed in, so null is refused with an error that also names the
        // class.
        d->fetch(nullptr);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message.rfind(u"asset loader cant be null! {", 0), 0u);
        EXPECT_NE(e.message.find(u"<className>AssetDescriptor</className>"), String::npos);
    }
}

}  // namespace
}  // namespace screenstest
