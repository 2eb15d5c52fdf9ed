// The image downloader: the shared cap and queue over scripted loads in virtual time, the
// failure and callback rules, and real downloads from a local HTTP server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pimora/guiModule/streamingData/ImageDownloader.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::ScriptedReply;
using platform::ScriptedTransport;

// The tests start downloads with ImageDownloader::create, let virtual time bring the scripted
// replies, and read the results from delivered, which the callback in download() fills in order of
// arrival. The cap, the count of running downloads and the queue are static and shared by all
// downloads, so tests that need another cap set it before their first download. Each ending, good
// or failed, frees a place for the oldest one waiting. The last test swaps the script for real
// HTTP and therefore waits with runUntil() instead of advancing the clock.
std::string png(int w, int h, uint32_t argb) {
    platform::BitmapData data(w, h, true, argb);
    std::vector<uint8_t> bytes = data.encodePNG();
    return std::string(bytes.begin(), bytes.end());
}

class ImageDownloaderTest : public BootFixture {
protected:
    // One callback result taken apart: bitmap is set for a picture, event when the callback was
    // given an event instead. The other one stays null.
    struct Delivery {
        std::string name;
        platform::BitmapPtr bitmap;
        platform::EventPtr event;
    };

    void SetUp() override {
        BootFixture::SetUp();
        ScriptedTransport::instance().scriptPrefix("http://analytics.test/", ScriptedReply::fail());
    }

    // A picture at http://img.test/<name> that arrives after delayMs of virtual time.
    void serve(const std::string& name, double delayMs, int w = 4, int h = 3, uint32_t argb = 0xFF2050A0) {
        ScriptedTransport::instance().script("http://img.test/" + name, ScriptedReply::text(png(w, h, argb), 200, delayMs));
    }
    std::shared_ptr<ImageDownloader> download(const std::string& name) {
        // The callback runs long after download() has returned, so name is captured by value;
        // delivered is reached through the fixture.
        return ImageDownloader::create(
            [this, name](const ImageDownloader::Delivery& d) {
                Delivery got{name, nullptr, nullptr};
                // get_if gives null for the alternative that is not held, so both can be tried
                // without an exception.
                if (auto* b = std::get_if<platform::BitmapPtr>(&d)) got.bitmap = *b;
                if (auto* e = std::get_if<platform::EventPtr>(&d)) got.event = *e;
                delivered.push_back(got);
            },
            platform::fromUtf8("http://img.test/" + name));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& d : delivered) out.push_back(d.name);
        return out;
    }
    // Counts what has reached the transport. A download that still waits in the queue makes no
    // request, which is how the tests tell waiting from running.
    size_t requestsMade() const { return ScriptedTransport::instance().requests().size(); }

    std::vector<Delivery> delivered;
};

TEST_F(ImageDownloaderTest, TheCapHoldsTheThirdUntilOneOfTheFirstTwoEnds) {
    // The delays set the order: a ends at 100, c starts then and ends at 150, and b, running since
    // the start, ends at 300. Delivery follows arrival, not the order of the calls.
    serve("a.png", 100);
    serve("b.png", 300);
    serve("c.png", 50);
    download("a.png");
    download("b.png");
    download("c.png");
    EXPECT_EQ(ImageDownloader::NUM_OF_CURRENTLY_DOWNLOADED_IMAGES(), 2u);
    EXPECT_EQ(ImageDownloader::queuedCount(), 1u);
    rt().drain();
    EXPECT_EQ(requestsMade(), 2u);

    advance(100);  // a arrives, c starts
    EXPECT_EQ(names(), std::vector<std::string>({"a.png"}));
    // Still two: the place that a gave up was taken by c in the same step.
    EXPECT_EQ(ImageDownloader::NUM_OF_CURRENTLY_DOWNLOADED_IMAGES(), 2u);
    EXPECT_EQ(ImageDownloader::queuedCount(), 0u);
    advance(300);
    EXPECT_EQ(names(), std::vector<std::string>({"a.png", "c.png", "b.png"}));
    EXPECT_EQ(ImageDownloader::NUM_OF_CURRENTLY_DOWNLOADED_IMAGES(), 0u);
    ASSERT_NE(delivered[0].bitmap, nullptr);
    ASSERT_NE(delivered[0].bitmap->bitmapData(), nullptr);
    EXPECT_EQ(delivered[0].bitmap->bitmapData()->width(), 4);
    EXPECT_EQ(delivered[0].bitmap->bitmapData()->getPixel32(1, 1), 0xFF2050A0u);
}

TEST_F(ImageDownloaderTest, ANewCapActsAtTheNextStartAttemptInQueueOrder) {
    for (const char* n : {"1.png", "2.png", "3.png"}) serve(n, 10);
    // With a cap of zero each download waits and no request goes out, however much time passes.
    ImageDownloader::defineMaxSimultaniousDownloads(0);
    download("1.png");
    download("2.png");
    advance(50);
    EXPECT_EQ(ImageDownloader::NUM_OF_CURRENTLY_DOWNLOADED_IMAGES(), 0u);
    EXPECT_EQ(requestsMade(), 0u);

    // Raising the cap does not start anything by itself. The two waiting downloads need another
    // call of create, or the end of a running download, to get going.
    ImageDownloader::defineMaxSimultaniousDownloads(1);
    advance(50);
    EXPECT_EQ(requestsMade(), 0u);  // nothing tries until something happens
    download("3.png");              // this attempt starts the oldest one
    // One reply takes 10 ms, so after 15 only the first can have arrived. The other two follow one
    // at a time and fit into the next 30.
    advance(15);
    EXPECT_EQ(names(), std::vector<std::string>({"1.png"}));
    advance(30);
    EXPECT_EQ(names(), std::vector<std::string>({"1.png", "2.png", "3.png"}));
}

TEST_F(ImageDownloaderTest, ClearQueueDropsWhatWaitsButNotWhatRuns) {
    for (const char* n : {"run.png", "q1.png", "q2.png", "q3.png"}) serve(n, 20);
    // Room for one: run.png starts at once and the other three wait, which is the 3 in the trace
    // below.
    ImageDownloader::defineMaxSimultaniousDownloads(1);
    download("run.png");
    download("q1.png");
    download("q2.png");
    download("q3.png");
    ImageDownloader::clearQueue();
    EXPECT_EQ(tracedCount(u"Cleanning 3 images from queue"), 1u);
    EXPECT_EQ(ImageDownloader::queuedCount(), 0u);
    // Four downloads of 20 ms in a row would take 80, so any dropped one that still ran would have
    // shown up by now.
    advance(200);
    EXPECT_EQ(names(), std::vector<std::string>({"run.png"}));
}

TEST_F(ImageDownloaderTest, AFailureIsLoggedFreesItsPlaceAndTellsNobody) {
    ScriptedTransport::instance().script("http://img.test/broken.png", ScriptedReply::text("not found", 404, 10));
    serve("next.png", 10);
    ImageDownloader::defineMaxSimultaniousDownloads(1);
    download("broken.png");
    download("next.png");
    advance(15);
    // The failure came at 10 ms and next.png, started then, needs 10 more. Nothing has been
    // delivered at 15, so the callback of the broken one was not called.
    EXPECT_TRUE(delivered.empty());
    // The warning is traced once and names both the GUI module and the downloader.
    EXPECT_EQ(tracedCount(u">> warn | [guiModule::PimoraGuiModule]"), 1u);
    EXPECT_EQ(tracedCount(u"guiModule.streamingData::ImageDownloader"), 1u);
    advance(15);
    EXPECT_EQ(names(), std::vector<std::string>({"next.png"}));
    EXPECT_EQ(ImageDownloader::NUM_OF_CURRENTLY_DOWNLOADED_IMAGES(), 0u);
}

TEST_F(ImageDownloaderTest, ACallbackThatThrowsOnTheBitmapGetsTheEventAndTheQueueGoesOn) {
    serve("first.png", 10);
    serve("second.png", 10);
    ImageDownloader::defineMaxSimultaniousDownloads(1);
    // Captured by reference below, so it has to live until the clock has passed both calls.
    std::vector<std::string> calls;
    ImageDownloader::create(
        [&](const ImageDownloader::Delivery& d) {
            if (std::holds_alternative<platform::BitmapPtr>(d)) {
                calls.push_back("bitmap");
                // The throw does not end the delivery: the same callback is called again, this
                // time with the load's complete event, and the download still gives up its place.
                throw std::runtime_error("caller failed");
            }
            calls.push_back("event:" + platform::toUtf8(std::get<platform::EventPtr>(d)->type()));
        },
        u"http://img.test/first.png");
    download("second.png");
    advance(15);
    EXPECT_EQ(calls, std::vector<std::string>({"bitmap", "event:complete"}));
    advance(15);
    EXPECT_EQ(names(), std::vector<std::string>({"second.png"}));

    // An error from the second call reaches the runtime; the queue still moves on.
    recordUncaught();
    // The recorder has to be on before the clock moves, because the error comes out while time
    // advances.
    serve("third.png", 10);
    serve("fourth.png", 10);
    ImageDownloader::create([](const ImageDownloader::Delivery&) { throw std::runtime_error("always"); },
                            u"http://img.test/third.png");
    download("fourth.png");
    advance(40);
    // The callback throws twice, once for the bitmap and once for the event, but only the second
    // error gets out.
    EXPECT_EQ(uncaught.size(), 1u);
    EXPECT_EQ(names(), std::vector<std::string>({"second.png", "fourth.png"}));
}

TEST_F(ImageDownloaderTest, ProgressGoesStraightToTheProgressCallback) {
    serve("p.png", 10, 40, 40);
    std::vector<double> loaded;
    bool done = false;
    // The progress callback is the optional third argument. It gets the load's own event, and the
    // test asks only that the last count is above zero, since the encoded size is not fixed here.
    ImageDownloader::create([&](const ImageDownloader::Delivery&) { done = true; }, u"http://img.test/p.png",
                            [&](platform::ProgressEvent& e) { loaded.push_back(e.bytesLoaded); });
    advance(20);
    EXPECT_TRUE(done);
    ASSERT_FALSE(loaded.empty());
    EXPECT_GT(loaded.back(), 0);
}

TEST_F(ImageDownloaderTest, PicturesFromALocalHttpServer) {
    // Has to happen before the first create, or the request would go to the script and never reach
    // the server.
    platform::ProcessState::drop<platform::ScriptedTransport>();  // real HTTP from here on
    testsupport::HttpPeer peer;
    testsupport::HttpPeerReply picture;
    picture.body = png(6, 5, 0xFFC03010);
    picture.contentType = "image/png";
    peer.route("GET", "/pics/one.png", picture);
    ImageDownloader::create(
        [this](const ImageDownloader::Delivery& d) {
            // std::get throws if the callback is given an event, so a picture that failed to
            // decode could not pass as a delivery.
            delivered.push_back({"one", std::get<platform::BitmapPtr>(d), nullptr});
        },
        platform::fromUtf8(peer.url("/pics/one.png")));
    // This path has no route on the server. The callback would record "missing", so the list of
    // names below shows that it stayed silent.
    ImageDownloader::create([this](const ImageDownloader::Delivery&) { delivered.push_back({"missing", {}, {}}); },
                            platform::fromUtf8(peer.url("/pics/missing.png")));
    // Both downloads fit under the cap and count as running as soon as create returns, so the
    // count cannot be zero before they have ended.
    ASSERT_TRUE(runUntil([&] { return ImageDownloader::NUM_OF_CURRENTLY_DOWNLOADED_IMAGES() == 0; }));
    ASSERT_EQ(names(), std::vector<std::string>({"one"}));
    const auto& data = delivered[0].bitmap->bitmapData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->width(), 6);
    EXPECT_EQ(data->height(), 5);
    EXPECT_EQ(data->getPixel32(3, 2), 0xFFC03010u);
    EXPECT_EQ(tracedCount(u">> warn |"), 1u);
    // Both requests reached the server, so the missing picture failed on its answer and not before
    // it was asked for.
    EXPECT_EQ(peer.requestCount(), 2u);
}

}  // namespace
}  // namespace boottest
