/*
 * Checks how Loader brings in pictures from a file, over HTTP and from bytes, and what becomes of
 * its content and of the loader itself. A load only queues work, so its events arrive while a case
 * turns the runtime with runUntil(), drain() or advance(). Most cases attach record() before
 * loading; the events then collect in the fixture, and done() watches the last of them to see
 * whether the load has ended. Other cases cover closing, unloading, and who keeps the loader
 * alive.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Error.hpp"
#include "platform/display/Loader.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/net/Transports.hpp"
#include "tests/support/HttpPeer.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using namespace platform;

class LoaderTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
    }

    // A 3x2 picture with known pixels, written as a PNG.
    std::string writePicture(const char* name) {
        // The two set pixels are opposite corners, one opaque red and one half-transparent blue;
        // the rest stays fully transparent.
        BitmapData pixels(3, 2, true, 0x00000000);
        pixels.setPixel32(0, 0, 0xFFFF0000);
        pixels.setPixel32(2, 1, 0x800000FF);
        const auto path = (dir.path() / name).string();
        // An EXPECT, because an ASSERT returns without a value and cannot be used in a function
        // that returns a string.
        EXPECT_TRUE(pixels.writePNG(path));
        return path;
    }

    // Records the info's events by type.
    void record(Loader& loader) {
        // The listeners capture the fixture and not the loader, so recording does not keep a
        // loader alive, which the lifetime case with weak_ptr depends on.
        for (const char16_t* type : {EventType::OPEN, ProgressEvent::PROGRESS, EventType::INIT, EventType::COMPLETE,
                                     IOErrorEvent::IO_ERROR, EventType::UNLOAD})
            loader.contentLoaderInfo().addEventListener(type, [this](Event& e) {
                // How many progress events come depends on how the data arrives, so only the first
                // is noted and the expected lists stay fixed.
                if (e.type() == ProgressEvent::PROGRESS) {
                    if (!sawProgress) seen.push_back("progress");
                    sawProgress = true;
                    return;
                }
                seen.push_back(toUtf8(e.type()));
                if (auto* io = dynamic_cast<IOErrorEvent*>(&e)) errorText = io->text;
            });
    }

    // False while nothing has been heard, and "unload" does not count as an end, so clearing seen
    // makes it ready for the next load.
    bool done() const {
        return !seen.empty() && (seen.back() == "complete" || seen.back() == "ioError");
    }

    testsupport::TempDir dir;
    std::vector<std::string> seen;
    // Has to be reset along with seen if the progress of a further load is to be noted again.
    bool sawProgress = false;
    String errorText;
};

// The decoded picture becomes the loader's only child, so the loader's own width is the picture's
// 3. At the end the loaded and total byte counts must be equal.
TEST_F(LoaderTest, LoadsAPictureFromAFileAsABitmap) {
    const std::string path = writePicture("pic.png");
    auto loader = make<Loader>();
    record(*loader);
    loader->load(URLRequest(fromUtf8(path)));
    EXPECT_TRUE(seen.empty());  // never inside load()
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "progress", "init", "complete"}));
    auto bitmap = loader->bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(bitmap->parent(), loader.get());
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    EXPECT_EQ(bitmap->bitmapData()->height(), 2);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(loader->contentLoaderInfo().width(), 3);
    EXPECT_EQ(loader->contentLoaderInfo().contentType(), u"image/png");
    EXPECT_GT(loader->contentLoaderInfo().bytesLoaded(), 0);
    EXPECT_EQ(loader->contentLoaderInfo().bytesLoaded(), loader->contentLoaderInfo().bytesTotal());
    EXPECT_EQ(loader->width(), 3);
}

TEST_F(LoaderTest, LoadsAPictureOverHttpAndReportsAMissingOne) {
    BitmapData pixels(5, 4, false, 0xFF3366CC);
    const auto png = pixels.encodePNG();
    testsupport::HttpPeer peer;
    testsupport::HttpPeerReply reply;
    // The encoded PNG is served from memory by a local peer, so no outside server is involved.
    reply.body.assign(png.begin(), png.end());
    reply.contentType = "image/png";
    peer.route("GET", "/pic.png", reply);
    auto loader = make<Loader>();
    record(*loader);
    loader->load(URLRequest(fromUtf8(peer.url("/pic.png"))));
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    EXPECT_EQ(seen.back(), "complete");
    // The far corner of the 5 by 4 picture; getPixel() leaves out the alpha, so 0xFF3366CC reads
    // as 0x3366CC.
    EXPECT_EQ(loader->bitmap()->bitmapData()->getPixel(4, 3), 0x3366CCu);
    // Cleared so that the result below can only come from the second load. That load fails, and
    // the bitmap of the first must not stay behind as content.
    seen.clear();
    loader->load(URLRequest(fromUtf8(peer.url("/missing.png"))));
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    EXPECT_EQ(seen.back(), "ioError");
    EXPECT_EQ(loader->content(), nullptr);
}

// After the error the loader is back at rest: no content, no child, and no longer loading.
TEST_F(LoaderTest, AMissingFileRaisesIoError) {
    auto loader = make<Loader>();
    record(*loader);
    loader->load(URLRequest(fromUtf8((dir.path() / "nothing.png").string())));
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    EXPECT_EQ(seen.back(), "ioError");
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_FALSE(loader->loading());
}

TEST_F(LoaderTest, DataThatIsNoPictureRaisesIoError) {
    const auto path = dir.path() / "notes.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load starts.
    std::ofstream(path) << "not a picture";
    auto loader = make<Loader>();
    record(*loader);
    loader->load(URLRequest(fromUtf8(path.string())));
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    EXPECT_EQ(seen.back(), "ioError");
    EXPECT_EQ(errorText, u"The loaded data is no picture that can be decoded.");
    EXPECT_EQ(loader->content(), nullptr);
}

// Adding the bitmap to the stage takes it out of the loader, which then has no children. The next
// load must let go of its old content without touching the bitmap's new parent or its pixels.
TEST_F(LoaderTest, ANewLoadUnloadsButContentTakenElsewhereSurvives) {
    const std::string first = writePicture("a.png");
    const std::string second = writePicture("b.png");
    auto stage = make<Stage>(100, 100);
    auto loader = make<Loader>();
    record(*loader);
    loader->load(URLRequest(fromUtf8(first)));
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    auto taken = loader->bitmap();
    stage->addChild(taken);  // handed over, as an asset queue does with its shared loader
    EXPECT_EQ(loader->numChildren(), 0);
    seen.clear();
    sawProgress = false;
    loader->load(URLRequest(fromUtf8(second)));
    // Looked at before the runtime turns: unlike the events of the load itself, "unload" is raised
    // inside load().
    EXPECT_EQ(seen.front(), "unload");
    ASSERT_TRUE(rt().runUntil([&] { return done(); }));
    EXPECT_NE(loader->bitmap(), taken);
    EXPECT_EQ(taken->parent(), stage.get());
    EXPECT_EQ(taken->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
    loader->unload();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
}

// Closed before the runtime has had a turn, so not even "open" or an error may be heard in the 200
// ms that follow.
TEST_F(LoaderTest, CloseDropsTheLoadInFlight) {
    const std::string path = writePicture("pic.png");
    auto loader = make<Loader>();
    record(*loader);
    loader->load(URLRequest(fromUtf8(path)));
    loader->close();
    rt().advance(200);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(loader->content(), nullptr);
}

// Bytes already in memory still complete on a later turn, never inside loadBytes(), so a listener
// added right after the call would not miss the event.
TEST_F(LoaderTest, LoadBytesCompletesLater) {
    BitmapData pixels(4, 4, false, 0xFF00FF00);
    auto loader = make<Loader>();
    record(*loader);
    loader->loadBytes(pixels.encodePNG());
    EXPECT_TRUE(seen.empty());
    rt().drain();
    EXPECT_EQ(seen.back(), "complete");
    EXPECT_EQ(loader->bitmap()->bitmapData()->getPixel(1, 1), 0x00FF00u);
}

TEST_F(LoaderTest, ALoadInFlightKeepsTheLoaderAlive) {
    const std::string path = writePicture("pic.png");
    bool complete = false;
    std::weak_ptr<Loader> weak;
    {
        auto loader = make<Loader>();
        weak = loader;
        loader->contentLoaderInfo().addEventListener(EventType::COMPLETE, [&](Event&) { complete = true; });
        loader->load(URLRequest(fromUtf8(path)));
    }
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(rt().runUntil([&] { return complete; }));
    // The complete event may come while the load's own work still holds the loader; draining lets
    // that work finish before the pointer is checked.
    rt().drain();
    EXPECT_TRUE(weak.expired());  // released once the load has ended
}

TEST_F(LoaderTest, ALoadAbandonedWithTheRuntimeLetsTheLoaderGo) {
    // The process state ends before the load's first turn: the work it queued goes, and with it
    // the loader and its transfer, with no event.
    const std::string path = writePicture("pic.png");
    std::weak_ptr<Loader> weak;
    {
        auto loader = make<Loader>();
        weak = loader;
        record(*loader);
        loader->load(URLRequest(fromUtf8(path)));
    }
    ASSERT_FALSE(weak.expired());
    // Ends the old runtime state together with its queue. The loader must go at once, without a
    // further turn, so the pointer is checked before any time passes.
    Runtime::resetForTests();
    EXPECT_TRUE(weak.expired());
    // Gives a late event the chance to show up.
    rt().advance(200);
    EXPECT_TRUE(seen.empty());
}

// Removing at 0 is refused as an illegal operation although the loader has no child there, so the
// refusal does not depend on the index.
TEST_F(LoaderTest, ChildrenCannotBeChangedFromOutside) {
    auto loader = make<Loader>();
    EXPECT_THROW(loader->addChild(make<Sprite>()), IllegalOperationError);
    EXPECT_THROW(loader->removeChildAt(0), IllegalOperationError);
}

}  // namespace
