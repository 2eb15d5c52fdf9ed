/*
 * Tests playback on virtual time: a NetStream on a local connection plays a generated clip, and a
 * Video attached to it shows the pictures. open() sets up that chain and records what the stream
 * reports, so a test mostly writes a clip, opens it, moves the clock, and compares the recorded
 * codes, the stream's time and the colours drawn from the video. The pictures of a clip differ in
 * colour, so a drawn pixel tells which one is showing. Stream reports arrive once rt() runs, not
 * inside play(), which lets a test still change the stream right after open().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/AsyncErrorEvent.hpp"
#include "platform/media/NetConnection.hpp"
#include "platform/media/NetStatusEvent.hpp"
#include "platform/media/NetStream.hpp"
#include "platform/media/Video.hpp"
#include "tests/media/MediaFixture.hpp"
#include "tests/media/MediaSamples.hpp"
#include "tests/support/Pixels.hpp"

using namespace platform;
using namespace mediatest;

namespace {

// One colour per picture, so the index is the picture number. The closest two, 0xC83232 and
// 0xA05020, are 40 apart in red, more than twice the tolerance of 16, so a drawn colour can match
// only one picture. Keep that distance when changing them.
const std::vector<uint32_t> kColors = {0xC83232, 0x32C832, 0x3232C8, 0xC8C832, 0x32C8C8,
                                       0xC832C8, 0x808080, 0xE0E0E0, 0x303030, 0xA05020};

std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%06X", v & 0xFFFFFF);
    return b;
}

}  // namespace

class VideoTest : public MediaFixture {
protected:
    // A stream on a local connection, with its reports recorded.
    void open(const std::string& url) {
        // Each call makes a new connection, stream and video but leaves the recorded lists as they
        // are, so a test that opens twice clears the ones it reads.
        connection = NetConnection::create();
        connection->connect();
        stream = NetStream::create(connection);
        stream->addEventListener(NetStatusEvent::NET_STATUS, [this](Event& e) {
            auto& s = static_cast<NetStatusEvent&>(e);
            // The three lists grow together, so one index stands for the same report in codes,
            // levels and details.
            codes.push_back(toUtf8(s.code()));
            levels.push_back(toUtf8(s.level()));
            details.push_back(s.info.get(u"details"));
        });
        stream->addEventListener(AsyncErrorEvent::ASYNC_ERROR, [this](Event& e) {
            asyncErrors.push_back(std::static_pointer_cast<AsyncErrorEvent>(e.clone()));
        });
        Value client = Value::object();
        client.set(u"onMetaData", Value::function([this](const std::vector<Value>& args) {
                       // A call without arguments is recorded too, as an empty value, so
                       // metadata.size() is the number of calls.
                       metadata.push_back(args.empty() ? Value() : args[0]);
                       return Value();
                   }));
        stream->setClient(client);
        video = make<Video>();
        video->attachNetStream(stream);
        stream->play(fromUtf8(url));
    }
    std::string clip(const VideoClip& sample, const std::string& name = "clip.flv") {
        std::string why;
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function returning void.
        // If writing fails the URL is still returned, and the test goes on with it.
        EXPECT_TRUE(writeVideo(dir.path() / name, sample, &why)) << why;
        return fileUrl(name);
    }
    VideoClip tenFrames() {
        VideoClip sample;
        sample.colors = kColors;
        return sample;
    }
    // The colour at the middle of the video drawn into fresh bitmap data.
    uint32_t drawnColor(Video& v, int x = 160, int y = 120) {
        // Starts out opaque black, so a video that draws nothing reads as 0.
        BitmapData out(320, 240, false, 0xFF000000);
        out.draw(v);
        return out.getPixel(x, y);
    }
    size_t count(const std::string& code) const { return size_t(std::count(codes.begin(), codes.end(), code)); }
    int indexOf(const std::string& code) const {
        auto it = std::find(codes.begin(), codes.end(), code);
        return it == codes.end() ? -1 : int(it - codes.begin());
    }

    NetConnectionPtr connection;
    NetStreamPtr stream;
    VideoPtr video;
    std::vector<std::string> codes, levels;
    std::vector<Value> details;
    std::vector<Value> metadata;
    std::vector<std::shared_ptr<AsyncErrorEvent>> asyncErrors;
};

TEST_F(VideoTest, AGeneratedClipPlaysWithItsMetadataInEveryContainer) {
    struct Case {
        const char* muxer;
        const char* encoder;
        const char* file;
        int tolerance;
    } cases[] = {
        {"flv", "flv", "a.flv", 16},
        {"matroska", "ffv1", "b.mkv", 4},
        {"avi", "mpeg4", "c.avi", 16},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.muxer);
        VideoClip sample = tenFrames();
        sample.muxer = c.muxer;
        sample.encoder = c.encoder;
        sample.width = 80;
        sample.height = 60;
        codes.clear();
        metadata.clear();
        open(clip(sample, c.file));
        EXPECT_TRUE(codes.empty());  // nothing inside play()
        rt().drain();
        ASSERT_EQ(count("NetStream.Play.Start"), 1u);
        // If Buffer.Full never came its index would be -1, and the comparison fails then too.
        EXPECT_LT(indexOf("NetStream.Play.Start"), indexOf("NetStream.Buffer.Full"));
        ASSERT_EQ(metadata.size(), 1u);
        const Value& info = metadata[0];
        EXPECT_NEAR(info.get(u"duration").toNumber(), 1.0, 0.02);
        EXPECT_EQ(info.get(u"width").toNumber(), 80);
        EXPECT_EQ(info.get(u"height").toNumber(), 60);
        EXPECT_NEAR(info.get(u"framerate").toNumber(), 10, 0.01);
        EXPECT_TRUE(info.get(u"hasVideo").toBoolean());
        EXPECT_FALSE(info.get(u"hasAudio").toBoolean());
        EXPECT_EQ(stream->duration(), info.get(u"duration").toNumber());
        EXPECT_EQ(video->videoWidth(), 80);
        EXPECT_EQ(video->videoHeight(), 60);
        EXPECT_TRUE(asyncErrors.empty());
        // The first frame is there from the start, stretched over 320 x 240.
        const uint32_t first = drawnColor(*video);
        EXPECT_TRUE(testsupport::nearRgb(first, kColors[0], c.tolerance)) << hex(first);
        // Opposite corners show that the 80 x 60 picture fills the whole surface, enlarged four
        // times each way.
        EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video, 0, 0), kColors[0], c.tolerance));
        EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video, 319, 239), kColors[0], c.tolerance));
        rt().advance(450);  // the last display frame before is at 433 ms: picture 4
        const uint32_t later = drawnColor(*video);
        EXPECT_TRUE(testsupport::nearRgb(later, kColors[4], c.tolerance)) << hex(later);
        stream->close();
    }
}

TEST_F(VideoTest, TimeFollowsVirtualTimeAndFramesShowTheirColours) {
    open(clip(tenFrames()));
    rt().drain();
    EXPECT_EQ(stream->time(), 0);
    // Display frames run every 33.3 ms; each picture lasts 100 ms.
    struct Step {
        double untilMs;
        // Each row looks at the middle of a picture. The picture on show can lag by up to one
        // display frame: at 950 ms it dates from about 917 at the earliest, which is still picture
        // 9.
        size_t picture;
    } steps[] = {{150, 1}, {250, 2}, {450, 4}, {750, 7}, {950, 9}};
    for (auto& s : steps) {
        // The steps are absolute times, so only the rest of the way is added. This needs the clock
        // to stand at 0 when playback starts.
        rt().advance(s.untilMs - now());
        EXPECT_NEAR(stream->time(), s.untilMs / 1000, 1e-9);
        const uint32_t got = drawnColor(*video);
        EXPECT_TRUE(testsupport::nearRgb(got, kColors[s.picture], 16)) << s.untilMs << " ms: " << hex(got);
        // The buffer counts as everything still to play: about 0.55 s at 450 ms.
        EXPECT_NEAR(stream->bufferLength(), stream->duration() - stream->time(), 1e-9);
    }
    EXPECT_EQ(count("NetStream.Play.Stop"), 0u);
}

TEST_F(VideoTest, EndOfStreamIsReportedOnce) {
    open(clip(tenFrames()));
    rt().drain();
    const double end = stream->duration() * 1000;
    rt().advance(end - 40);
    EXPECT_EQ(count("NetStream.Play.Stop"), 0u);
    // Goes from 40 ms before the end to 40 ms after it. Both gaps are longer than a 33.3 ms
    // display frame, so at least one frame falls after the end before the check.
    rt().advance(80);
    ASSERT_EQ(count("NetStream.Play.Stop"), 1u);
    EXPECT_EQ(indexOf("NetStream.Play.Stop") + 1, indexOf("NetStream.Buffer.Empty"));
    EXPECT_EQ(stream->time(), stream->duration());
    EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video), kColors.back(), 16));
    rt().advance(1000);
    EXPECT_EQ(count("NetStream.Play.Stop"), 1u);
    EXPECT_EQ(stream->time(), stream->duration());
    // A seek after the end plays on from there, and ends again.
    stream->seek(0.55);
    rt().drain();
    EXPECT_EQ(count("NetStream.Seek.Notify"), 1u);
    EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video), kColors[5], 16));
    rt().advance(200);
    // 0.55 + 0.2 = 0.75: drain() delivers the seek without moving the clock.
    EXPECT_NEAR(stream->time(), 0.75, 1e-9);
    rt().advance(1000);
    EXPECT_EQ(count("NetStream.Play.Stop"), 2u);
}

TEST_F(VideoTest, PauseResumeAndSeek) {
    open(clip(tenFrames()));
    rt().drain();
    rt().advance(300);
    stream->pause();
    EXPECT_TRUE(stream->paused());
    rt().advance(500);
    EXPECT_NEAR(stream->time(), 0.3, 1e-9);
    stream->pause();  // twice: one report
    stream->resume();
    rt().advance(100);
    EXPECT_NEAR(stream->time(), 0.4, 1e-9);
    stream->togglePause();
    EXPECT_TRUE(stream->paused());
    rt().drain();
    // Two pauses and one resume: the repeated pause() reports nothing, and the toggle after the
    // resume pauses again.
    EXPECT_EQ(count("NetStream.Pause.Notify"), 2u);
    EXPECT_EQ(count("NetStream.Unpause.Notify"), 1u);

    // Seeks, paused: the picture changes at once, the time stays put afterwards.
    struct Seek {
        // The rows depend on their order: a refused seek leaves time and picture where the row
        // before put them. -3 is clamped to 0, while 5, past the end, and NAN are refused.
        double to;
        const char* code;
        double time;
        size_t picture;
    } seeks[] = {
        {0.82, "NetStream.Seek.Notify", 0.82, 8},
        {0.25, "NetStream.Seek.Notify", 0.25, 2},  // backwards, through the key frame before
        {-3, "NetStream.Seek.Notify", 0, 0},
        {5, "NetStream.Seek.InvalidTime", 0, 0},
        {NAN, "NetStream.Seek.InvalidTime", 0, 0},
    };
    for (auto& s : seeks) {
        SCOPED_TRACE(s.to);
        codes.clear();
        details.clear();
        levels.clear();
        stream->seek(s.to);
        rt().advance(100);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0], s.code);
        EXPECT_NEAR(stream->time(), s.time, 1e-9);
        EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video), kColors[s.picture], 16)) << hex(drawnColor(*video));
        if (std::string(s.code) == "NetStream.Seek.InvalidTime") {
            EXPECT_EQ(levels[0], "error");
            EXPECT_EQ(details[0].toNumber(), stream->duration());
        }
    }
    EXPECT_TRUE(stream->paused());
    stream->resume();
    rt().advance(150);
    EXPECT_NEAR(stream->time(), 0.15, 1e-9);
}

TEST_F(VideoTest, StreamsThatCannotPlayReportAnError) {
    // Readable but no container, so it tells a broken structure apart from a missing file.
    writeFile(dir.path() / "noise.flv", Bytes(2000, 0x33));
    struct Case {
        const char* name;
        std::string url;
        const char* code;
    } cases[] = {
        {"missing file", fileUrl("missing.flv"), "NetStream.Play.StreamNotFound"},
        {"not a video", fileUrl("noise.flv"), "NetStream.Play.FileStructureInvalid"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        codes.clear();
        levels.clear();
        details.clear();
        metadata.clear();
        open(c.url);
        rt().advance(100);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0], c.code);
        EXPECT_EQ(levels[0], "error");
        EXPECT_EQ(toUtf8(details[0].toString()), c.url);
        EXPECT_TRUE(metadata.empty());
        EXPECT_FALSE(stream->opened());
        EXPECT_EQ(stream->time(), 0);
        EXPECT_EQ(video->picture(), nullptr);
        // Nothing to seek in.
        stream->seek(0);
        rt().drain();
        // 0 is a valid time in an open stream, so here the lack of an opened stream is the cause:
        // Failed, not InvalidTime.
        EXPECT_EQ(codes.back(), "NetStream.Seek.Failed");
    }
}

TEST_F(VideoTest, MissingOrFailingClientCallbacksRaiseAsyncErrors) {
    const std::string url = clip(tenFrames());
    // No onMetaData on the client.
    open(url);
    // Replaces the client that open() set. This works after play() because the metadata callback
    // runs in the drain, not inside play().
    stream->setClient(Value::object());
    rt().drain();
    ASSERT_EQ(asyncErrors.size(), 1u);
    EXPECT_EQ(asyncErrors[0]->text, u"The stream's client callback onMetaData could not be called.");
        EXPECT_EQ(count("NetStream.Play.Start"), 1u);
    EXPECT_EQ(count("NetStream.Buffer.Full"), 1u);  // reports go on
    // A callback that throws.
    asyncErrors.clear();
    open(url);
    stream->setClient(Value::object({{u"onMetaData", Value::function([](const std::vector<Value>&) -> Value {
                                          throw RangeError(u"bad metadata");
                                      })}}));
    rt().drain();
    // The exception does not escape from drain(). It is turned into one event that carries the
    // error and its message.
    ASSERT_EQ(asyncErrors.size(), 1u);
    EXPECT_TRUE(asyncErrors[0]->error);
    EXPECT_NE(asyncErrors[0]->text.find(u"bad metadata"), String::npos);
    EXPECT_THROW(stream->setClient(Value()), TypeError);
    EXPECT_THROW(stream->setClient(Value(nullptr)), TypeError);
}

TEST_F(VideoTest, TheSoundTrackPlaysUnderTheStreamsVolume) {
    VideoClip sample = tenFrames();
    sample.withAudio = true;
    open(clip(sample));
    stream->setSoundTransform(SoundTransform(0.3));
    rt().drain();
    ASSERT_EQ(metadata.size(), 1u);
    EXPECT_TRUE(metadata[0].get(u"hasAudio").toBoolean());
    auto channel = stream->audioChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_NEAR(mixer().voice(channel->voice())->leftGain, 0.3, 1e-9);
    rt().advance(200);
    EXPECT_NEAR(channel->position(), 200, 1e-6);
    // Muting through the volume, as the frame grabber does.
    stream->setSoundTransform(SoundTransform(0));
    EXPECT_EQ(mixer().voice(channel->voice())->leftGain, 0);
    EXPECT_EQ(stream->soundTransform().volume, 0);
    stream->pause();
    // Pausing drops the channel and frees its mixer place instead of holding it silent.
    EXPECT_EQ(stream->audioChannel(), nullptr);
    EXPECT_EQ(SoundMixer::channelCount(), 0u);
    stream->seek(0.6);
    stream->resume();
    auto resumed = stream->audioChannel();
    ASSERT_NE(resumed, nullptr);
    EXPECT_NEAR(resumed->position(), 600, 1e-6);
    // resume() makes a new channel at the stream's time: 0.6 s is 600 ms, or frame 26460 at 44100
    // a second.
    EXPECT_EQ(mixer().voice(resumed->voice())->startFrame, size_t(0.6 * 44100));
    stream->close();
    EXPECT_EQ(SoundMixer::channelCount(), 0u);
}

TEST_F(VideoTest, ASoundFilePlaysAsAStreamWithoutPicture) {
    writeFile(dir.path() / "tone.wav", makeWav(400));
    open(fileUrl("tone.wav"));
    rt().drain();
    ASSERT_EQ(metadata.size(), 1u);
    EXPECT_FALSE(metadata[0].get(u"hasVideo").toBoolean());
    EXPECT_DOUBLE_EQ(stream->duration(), 0.4);
    EXPECT_EQ(video->picture(), nullptr);
    EXPECT_NE(stream->audioChannel(), nullptr);
    // Runs 50 ms past the end at 400 ms, more than one display frame, so the stop is seen even
    // without pictures.
    rt().advance(450);
    EXPECT_EQ(count("NetStream.Play.Stop"), 1u);
}

TEST_F(VideoTest, ConnectionsAndTheirStreams) {
    auto nc = NetConnection::create();
    EXPECT_FALSE(nc->connected());
    EXPECT_THROW(NetStream::create(nc), ArgumentError);
    std::vector<std::string> ncCodes;
    nc->addEventListener(NetStatusEvent::NET_STATUS,
                         [&](Event& e) { ncCodes.push_back(toUtf8(static_cast<NetStatusEvent&>(e).code())); });
    nc->connect(String(u"rtmp://media.test/app"));
    EXPECT_FALSE(nc->connected());
    // The refusal of this address reaches listeners only on the drain. The failed connection can
    // be connected again, as the next call shows.
    rt().drain();
    ASSERT_EQ(ncCodes, std::vector<std::string>{"NetConnection.Connect.Failed"});
    nc->connect();
    EXPECT_TRUE(nc->connected());  // local mode is connected at once
    EXPECT_EQ(toUtf8(nc->uri()), "null");
    rt().drain();
    EXPECT_EQ(ncCodes.back(), "NetConnection.Connect.Success");
    try {
        NetStream::create(NetConnection::create());
        // FAIL() records a failure and returns; it throws nothing the catch could take. The try
        // block is used so that the message can be compared.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message, u"A stream needs a connected NetConnection.");
    }
    // Closing the connection closes its streams.
    auto ns = NetStream::create(nc);
    ns->play(fromUtf8(clip(tenFrames())));
    rt().drain();
    EXPECT_TRUE(ns->opened());
    nc->close();
    // The stream is closed inside the call; only the report waits for the drain.
    EXPECT_FALSE(ns->opened());
    rt().drain();
    EXPECT_EQ(ncCodes.back(), "NetConnection.Connect.Closed");
}

TEST_F(VideoTest, VideoIsADisplayObjectOfItsOwnSize) {
    auto v = make<Video>();
    EXPECT_EQ(v->width(), 320);
    EXPECT_EQ(v->height(), 240);
    auto small = make<Video>(100, 50);
    EXPECT_EQ(small->width(), 100);
    EXPECT_EQ(small->height(), 50);
    small->setWidth(200);
    // Setting the width stretches the object instead of changing its surface: 200 / 100 = 2.
    EXPECT_EQ(small->scaleX(), 2);
    EXPECT_EQ(v->videoWidth(), 0);
    EXPECT_EQ(v->getProperty(u"smoothing").toBoolean(), false);
    v->setProperty(u"smoothing", Value(true));
    EXPECT_TRUE(v->smoothing());
    // Without a stream it draws nothing.
    BitmapData out(10, 10, true, 0xFF223344);
    out.draw(*v);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFF223344u);
}

TEST_F(VideoTest, AVideoInATreeRedrawsWithNewPicturesAndKeepsTheLastOne) {
    open(clip(tenFrames()));
    auto parent = make<Sprite>();
    video->setX(10);
    video->setScaleX(0.5);
    video->setScaleY(0.5);
    parent->addChild(video);
    rt().drain();
    const uint64_t v0 = parent->version();
    rt().advance(150);
    EXPECT_GT(parent->version(), v0);
    // Drawn through its parent: placed and scaled like any child.
    BitmapData out(200, 150, false, 0xFF000000);
    out.draw(*parent);
    // The surface is 320 x 240 at half scale from x = 10, so it covers x 10 to 170 and y 0 to 120;
    // (90, 60) is its middle.
    EXPECT_TRUE(testsupport::nearRgb(out.getPixel(90, 60), kColors[1], 16));
    EXPECT_EQ(out.getPixel(5, 60), 0u);      // left of the video
    EXPECT_EQ(out.getPixel(180, 60), 0u);    // beyond its 160 pixels
    // Closed: the last picture stays until clear().
    stream->close();
    // The video's own position and scale do not count when it is drawn directly, so the middle is
    // still at (160, 120).
    EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video), kColors[1], 16));
    video->clear();
    EXPECT_EQ(drawnColor(*video), 0u);
    // A new play on the same stream shows its pictures again.
    stream->play(fromUtf8(fileUrl("clip.flv")));
    rt().drain();
    EXPECT_TRUE(testsupport::nearRgb(drawnColor(*video), kColors[0], 16));
}

// The way the SDK's frame grabber uses a stream: muted at "Play.Start", one snapshot of the
// 320 x 240 surface per display frame, done on the frame after "Play.Stop".
TEST_F(VideoTest, AGrabberSeesThePicturesInOrderUntilTheEnd) {
    open(clip(tenFrames()));
    EventDispatcher stageLike;
    bool stop = false, done = false;
    std::vector<int> pictures;  // index of the colour seen in each snapshot
    // Added after open() but before the clock or the queue runs, so Play.Start is not missed.
    stream->addEventListener(NetStatusEvent::NET_STATUS, [&](Event& e) {
        const String code = static_cast<NetStatusEvent&>(e).code();
        if (code == u"NetStream.Play.Start") {
            stream->setSoundTransform(SoundTransform(0));
            stageLike.addEventListener(EventType::ENTER_FRAME, [&](Event&) {
                // The listener stays registered for the rest of the test, so this keeps later
                // frames from adding snapshots.
                if (done) return;
                // Play.Stop only sets the flag; the next display frame ends the capture without
                // taking a snapshot.
                if (stop) {
                    done = true;
                    return;
                }
                BitmapData snap(int(video->width()), int(video->height()), false, 0xFF000000);
                snap.draw(*video);
                const uint32_t c = snap.getPixel(160, 120);
                // -1 marks a snapshot that matches no colour, such as a black one drawn before a
                // picture was there; the last check allows none.
                int index = -1;
                for (size_t i = 0; i < kColors.size(); ++i)
                    if (testsupport::nearRgb(c, kColors[i], 16)) index = int(i);
                pictures.push_back(index);
            });
        } else if (code == u"NetStream.Play.Stop") {
            stop = true;
        }
    });
    // Half a second more than the clip, which leaves time for the stop and the frame after it.
    rt().advance(1500);
    ASSERT_TRUE(done);
    // About the length times the display rate, every picture seen, in order.
    EXPECT_NEAR(double(pictures.size()), 30, 2);
    // A picture of 100 ms is seen in about three snapshots, so neighbours may be equal but must
    // not go back.
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_LE(pictures[i - 1], pictures[i]) << i;
    for (int p = 0; p < int(kColors.size()); ++p)
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), p), pictures.end()) << "picture " << p;
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), -1), 0);
}
