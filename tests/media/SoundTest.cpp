/*
 * Tests how a Sound takes in its data, from bytes in memory, a file, scripted HTTP or decoded
 * samples, and how the channels it plays sound through a mixer. Time is virtual: a test starts a
 * load or a play, moves the clock with rt().advance() or lets queued work run with rt().drain(),
 * and then reads positions, events and mixer voices. Loads report through events that an EventLog
 * records in order, while a channel reports its end with SOUND_COMPLETE. SoundMixer is used
 * through static calls, so its channel places and global transform are common to the sounds in a
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/media/AudioDecoder.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/media/MediaFixture.hpp"
#include "tests/media/MediaSamples.hpp"

using namespace platform;
using namespace mediatest;

namespace {

const std::vector<String> kLoadEvents = {EventType::OPEN, ProgressEvent::PROGRESS, EventType::COMPLETE,
                                         IOErrorEvent::IO_ERROR};

// Decodes inside the call, so the sound can play as soon as it is returned. Bytes that cannot be
// decoded throw ArgumentError out of here, so pass only good samples.
SoundPtr soundOf(const Bytes& bytes) {
    auto s = Sound::create();
    s->loadCompressedDataFromByteArray(bytes);
    return s;
}

// The message of the IOError f throws; empty when it throws none.
String ioErrorOf(const std::function<void()>& f) {
    // Only IOError is caught. An exception of another type leaves the helper and fails the test
    // that called it, instead of passing for "no error".
    try {
        f();
    } catch (const IOError& e) {
        return e.message;
    }
    return {};
}

}  // namespace

class SoundTest : public MediaFixture {};

TEST_F(SoundTest, DecodesCompressedBytesOfEachFormat) {
    struct Case {
        const char* name;
        Bytes bytes;
        double lengthMs;
        double tolerance;  // lossy encoders pad the ends
    } cases[] = {
        {"wav 44.1 kHz stereo", makeWav(100), 100, 0},
        {"wav 22.05 kHz mono", makeWav(200, 22050, 1), 200, 1},
        {"wav 48 kHz stereo", makeWav(50, 48000, 2), 50, 1},
        {"mp3", encodeTone("mp3", "libmp3lame", 300), 300, 80},
        {"ogg vorbis", encodeTone("ogg", "libvorbis", 300), 300, 80},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty()) << "the test could not encode its sample";
        auto s = soundOf(c.bytes);
        EXPECT_NEAR(s->length(), c.lengthMs, c.tolerance);
        EXPECT_EQ(s->bytesLoaded(), double(c.bytes.size()));
        EXPECT_EQ(s->bytesTotal(), double(c.bytes.size()));
        EXPECT_FALSE(s->isBuffering());
        // The square wave comes back at about its amplitude.
        auto [left, right] = s->pcm()->peaks(20, 40);
        EXPECT_NEAR(left, 0.5, 0.15);
        EXPECT_NEAR(right, 0.5, 0.15);
    }
}

TEST_F(SoundTest, WavSamplesSurviveDecodingExactly) {
    auto s = soundOf(makeWav(10, 44100, 2, 0.25, 0.75));
    // 10 ms at 44100 frames a second is 441 frames. The check stops the test before the indexed
    // reads below could run past the end.
    ASSERT_EQ(s->pcm()->frames(), 441u);
    const auto& samples = s->pcm()->samples();
    // Samples are interleaved, left then right, as 16-bit values: 0.25 * 32767 = 8191.75 rounds to
    // 8192, and 0.75 gives 24575.25, so 24575.
    EXPECT_EQ(samples[0], int16_t(std::lround(0.25 * 32767)));
    EXPECT_EQ(samples[1], int16_t(std::lround(0.75 * 32767)));
    // Frame 60 starts at index 120 because each frame holds two samples. The square wave has
    // flipped its sign there, so the left channel reads -8192.
    EXPECT_EQ(samples[2 * 60], -int16_t(std::lround(0.25 * 32767)));  // second half-wave
}

TEST_F(SoundTest, BytesThatHoldNoSoundAreRefused) {
    const Bytes wav = makeWav(100);
    struct Case {
        const char* name;
        Bytes bytes;
        // Upper limit on the bytes used. SIZE_MAX is above any real size, so those rows offer all
        // of their bytes; 12 keeps only the RIFF header of the wav, with no format or sample data.
        size_t length;
    } cases[] = {
        {"empty", {}, SIZE_MAX},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, SIZE_MAX},
        {"a wav cut to its first bytes", wav, 12},
        {"a picture", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}, SIZE_MAX},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Sound::create();
        EXPECT_THROW(s->loadCompressedDataFromByteArray(c.bytes, c.length), ArgumentError);
        EXPECT_EQ(s->length(), 0);
        EXPECT_EQ(s->play(), nullptr);
        // Still fresh: a good decode works afterwards.
        s->loadCompressedDataFromByteArray(wav);
        EXPECT_DOUBLE_EQ(s->length(), 100);
    }
    // bytesLength takes a prefix: half the samples of the wav.
    auto half = Sound::create();
    // The 44 header bytes are kept whole and only the samples are halved, so 100 ms become 50. The
    // header still announces the full size, and the decoder goes by the bytes it got.
    half->loadCompressedDataFromByteArray(wav, 44 + (wav.size() - 44) / 2);
    EXPECT_NEAR(half->length(), 50, 0.1);
}

TEST_F(SoundTest, LoadsAWavFileWithItsEventsAfterTheCall) {
    const Bytes wav = makeWav(250);
    writeFile(dir.path() / "tone.wav", wav);
    auto s = Sound::create();
    EventLog log;
    log.attach(*s, kLoadEvents);
    // load() only starts the download. The state changes at once, but the events and the length
    // need the drain below.
    s->load(URLRequest(fromUtf8(fileUrl("tone.wav"))), SoundLoaderContext(300));
    EXPECT_TRUE(log.types.empty());  // nothing inside the call
    EXPECT_TRUE(s->isBuffering());
    EXPECT_TRUE(s->loading());
    EXPECT_EQ(s->length(), 0);
    EXPECT_EQ(s->context().bufferTime, 300);
    rt().drain();
    ASSERT_GE(log.types.size(), 2u);
    EXPECT_EQ(log.types.front(), "open");
    EXPECT_EQ(log.types.back(), "complete");
    EXPECT_EQ(log.count("complete"), 1u);
    EXPECT_EQ(log.count("ioError"), 0u);
    EXPECT_DOUBLE_EQ(s->length(), 250);
    EXPECT_EQ(s->bytesLoaded(), double(wav.size()));
    EXPECT_EQ(s->bytesTotal(), double(wav.size()));
    EXPECT_FALSE(s->isBuffering());
    EXPECT_FALSE(s->loading());
    // A sound that has its data takes no second load.
    const String busy = u"The sound already has data or a download under way.";
    // Both ways of filling a sound share one rule: after a finished load, neither another load()
    // nor a byte array can replace the data.
    EXPECT_EQ(ioErrorOf([&] { s->load(URLRequest(fromUtf8(fileUrl("tone.wav")))); }), busy);
    EXPECT_EQ(ioErrorOf([&] { s->loadCompressedDataFromByteArray(wav); }), busy);
}

TEST_F(SoundTest, LoadsOverHttpThroughTheScriptedTransport) {
    const Bytes wav = makeWav(120);
    // The body is built from an iterator range, so zero bytes in the wav do not cut it short. The
    // last argument delays the reply by 40 ms: not complete after 30, complete after 50.
    ScriptedTransport::instance().script("http://sounds.test/click.wav",
                                         ScriptedReply::text(std::string(wav.begin(), wav.end()), 200, 40));
    auto s = Sound::create(URLRequest(u"http://sounds.test/click.wav"));
    EventLog log;
    log.attach(*s, kLoadEvents);
    rt().advance(30);
    EXPECT_EQ(log.count("complete"), 0u);
    rt().advance(20);
    EXPECT_EQ(log.count("complete"), 1u);
    EXPECT_DOUBLE_EQ(s->length(), 120);
}

TEST_F(SoundTest, FailedLoadsRaiseIoError) {
    writeFile(dir.path() / "noise.wav", Bytes(400, 0x5A));
    ScriptedTransport::instance().script("http://sounds.test/gone.mp3", ScriptedReply::text("not here", 404));
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"missing file", fileUrl("missing.wav")},
        {"undecodable file", fileUrl("noise.wav")},
        {"http 404", "http://sounds.test/gone.mp3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Sound::create(URLRequest(fromUtf8(c.url)));
        EventLog log;
        log.attach(*s, kLoadEvents);
        // While the download is under way play() returns a channel that buffers, instead of null.
        // It is made before time moves so that it lives through the failure.
        auto waiting = s->play();
        ASSERT_NE(waiting, nullptr);
        EXPECT_TRUE(waiting->buffering());
        EventLog channelLog;
        channelLog.attach(*waiting, {EventType::SOUND_COMPLETE});
        rt().advance(100);
        ASSERT_EQ(log.count("ioError"), 1u);
        EXPECT_EQ(log.count("complete"), 0u);
        auto* err = dynamic_cast<IOErrorEvent*>(log.events.back().get());
        ASSERT_NE(err, nullptr);
        // rfind with start 0 can match only at the very beginning, which makes this a prefix test;
        // the reason after the prefix is left open.
        EXPECT_EQ(err->text.rfind(u"The download failed: ", 0), 0u) << toUtf8(err->text);
        EXPECT_FALSE(s->loading());
        EXPECT_EQ(s->length(), 0);
        // The channel that waited for the data stops without an event.
        EXPECT_FALSE(waiting->active());
        EXPECT_EQ(channelLog.count("soundComplete"), 0u);
        EXPECT_EQ(SoundMixer::channelCount(), 0u);
        EXPECT_EQ(s->play(), nullptr);
    }
    // One of the three cases gets as far as the decoder, so the message is logged once over the
    // whole loop.
    EXPECT_EQ(logCount(u"cannot decode"), 1u);
}

TEST_F(SoundTest, CloseEndsTheDownloadAndIsRefusedWithoutOne) {
    writeFile(dir.path() / "tone.wav", makeWav(100));
    auto s = Sound::create(URLRequest(fromUtf8(fileUrl("tone.wav"))));
    EventLog log;
    log.attach(*s, kLoadEvents);
    auto waiting = s->play();
    // Closed before the clock has moved, so no event has been sent yet, and none may follow, not
    // even open. The waiting channel ends with the download.
    s->close();
    EXPECT_FALSE(s->loading());
    EXPECT_FALSE(waiting->active());
    rt().advance(100);
    EXPECT_TRUE(log.types.empty());
    EXPECT_EQ(s->length(), 0);
    const String noDownload = u"The sound has no download to close.";
    EXPECT_EQ(ioErrorOf([&] { s->close(); }), noDownload);
    EXPECT_EQ(ioErrorOf([&] { Sound::create()->close(); }), noDownload);
}

TEST_F(SoundTest, ChannelPositionFollowsVirtualTime) {
    auto s = soundOf(makeWav(1000));
    auto ch = s->play();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->position(), 0);
    EXPECT_EQ(mixer().voiceCount(), 1u);
    rt().advance(250);
    EXPECT_DOUBLE_EQ(ch->position(), 250);
    rt().advance(500);
    EXPECT_DOUBLE_EQ(ch->position(), 750);
    // The voice started at the first frame of the sound.
    EXPECT_EQ(mixer().voice(ch->voice())->startFrame, 0u);
    // stop() gives up both the voice and the channel's place, but the position stays readable: 250
    // + 500 = 750.
    ch->stop();
    EXPECT_FALSE(ch->active());
    EXPECT_EQ(mixer().voiceCount(), 0u);
    EXPECT_EQ(SoundMixer::channelCount(), 0u);
    rt().advance(500);
    EXPECT_DOUBLE_EQ(ch->position(), 750);  // frozen where it stopped
    ch->stop();  // twice is harmless
}

TEST_F(SoundTest, SoundCompleteComesAtTheEndWithPositionEqualToLength) {
    struct Case {
        double lengthMs;
        // May lie outside the sound: 250 in a sound of 100 ms is clamped to 100, and -50 to 0.
        double startMs;
    } cases[] = {{1000, 0}, {1000, 400}, {333, 100}, {100, 250}, {100, -50}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lengthMs << " ms from " << c.startMs);
        auto s = soundOf(makeWav(c.lengthMs));
        const double start = std::clamp(c.startMs, 0.0, s->length());
        auto ch = s->play(c.startMs);
        ASSERT_NE(ch, nullptr);
        EXPECT_DOUBLE_EQ(ch->position(), start);
        // The voice starts at the start frame.
        EXPECT_EQ(mixer().voice(ch->voice())->startFrame, s->pcm()->frameAt(start));
        double positionAtEvent = -1, timeAtEvent = -1;
        int events = 0;
        const double t0 = now();
        ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event& e) {
            ++events;
            positionAtEvent = e.targetAs<SoundChannel>()->position();
            timeAtEvent = now();
        });
        const double remaining = s->length() - start;
        // For the 250 case the start is clamped to the end and nothing remains. The event must
        // still come after play() returns, or this listener, added later, would miss it.
        if (remaining > 1) {
            rt().advance(remaining - 1);
            EXPECT_EQ(events, 0);
        }
        // Crosses the end by 1 ms: from 400 of 1000, 600 remain, 599 pass without an event and it
        // comes at 600.
        rt().advance(2);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(positionAtEvent, s->length());
        EXPECT_NEAR(timeAtEvent - t0, remaining, 1e-6);
        EXPECT_FALSE(ch->active());
        EXPECT_EQ(ch->position(), s->length());
        rt().advance(2000);
        EXPECT_EQ(events, 1);
    }
    EXPECT_EQ(SoundMixer::channelCount(), 0u);
}

TEST_F(SoundTest, LoopsPlayTheSoundAgainFromTheStartTime) {
    struct Case {
        // Total number of plays, not of repeats: 3 plays three times, while 0, 1 and negative
        // values play once.
        int loops;
        int plays;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}, {-2, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.loops);
        auto s = soundOf(makeWav(200));
        const uint64_t before = mixer().started();
        auto ch = s->play(50, c.loops);
        int events = 0;
        ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++events; });
        // Each play-through lasts 150 ms and starts again at 50.
        for (int p = 1; p < c.plays; ++p) {
            // With loops at 3 this runs twice, 300 ms in all, and the one event comes at 450 ms.
            // At each seam the channel is already back at 50 and its voice is new.
            rt().advance(150);
            EXPECT_EQ(events, 0);
            EXPECT_DOUBLE_EQ(ch->position(), 50);
            EXPECT_EQ(mixer().voice(ch->voice())->startFrame, s->pcm()->frameAt(50));
        }
        rt().advance(149);
        EXPECT_EQ(events, 0);
        rt().advance(1);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(ch->position(), 200);
        EXPECT_EQ(mixer().started() - before, uint64_t(c.plays));
    }
}

TEST_F(SoundTest, ThirtyTwoChannelsAtMost) {
    auto s = soundOf(makeWav(500));
    std::vector<SoundChannelPtr> channels;
    for (size_t i = 0; i < SoundMixer::kMaxChannels; ++i) {
        channels.push_back(s->play());
        ASSERT_NE(channels.back(), nullptr) << i;
    }
    // The literal 32 pins the limit itself, which the loop over kMaxChannels would not notice
    // changing.
    EXPECT_EQ(SoundMixer::channelCount(), 32u);
    EXPECT_EQ(s->play(), nullptr);
    EXPECT_EQ(soundOf(makeWav(50))->play(), nullptr);  // across sounds
    channels[7]->stop();
    auto again = s->play();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(s->play(), nullptr);
    // Channels that ended free their places.
    rt().advance(500);
    EXPECT_EQ(SoundMixer::channelCount(), 0u);
    EXPECT_NE(s->play(), nullptr);
}

TEST_F(SoundTest, StopAllStopsEveryChannelWithoutEvents) {
    auto s = soundOf(makeWav(300));
    int events = 0;
    std::vector<SoundChannelPtr> channels;
    for (int i = 0; i < 3; ++i) {
        // The three start at 0, 50 and 100 ms. After 100 ms they stand at 100, 150 and 200, short
        // of the 300 at which they would complete by themselves.
        channels.push_back(s->play(i * 50.0));
        channels.back()->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++events; });
    }
    rt().advance(100);
    SoundMixer::stopAll();
    EXPECT_EQ(SoundMixer::channelCount(), 0u);
    EXPECT_EQ(mixer().voiceCount(), 0u);
    rt().advance(1000);
    EXPECT_EQ(events, 0);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(channels[i]->position(), 100 + i * 50.0);
}

TEST_F(SoundTest, AChannelNobodyKeepsPlaysToItsEnd) {
    auto s = soundOf(makeWav(100));
    // The weak pointer keeps nothing alive, so the channel must be owned elsewhere while it
    // sounds, and let go once it ends.
    std::weak_ptr<SoundChannel> weak = s->play();
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(mixer().voiceCount(), 1u);
    rt().advance(100);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(SoundTest, VolumeAndPanReachTheMixer) {
    auto s = soundOf(makeWav(1000, 44100, 2, 0.5, 0.5));
    struct Case {
        SoundTransform channel;
        SoundTransform global;
        // Panning lowers the far side and leaves the near one alone, and channel and global gains
        // multiply. So 0.5 panned 0.5 under a global pan of -0.5 gives 0.25 * 1 on the left and
        // 0.5 * 0.5 on the right.
        double left, right;
    } cases[] = {
        {SoundTransform(1), SoundTransform(1), 1, 1},
        {SoundTransform(0.5), SoundTransform(1), 0.5, 0.5},
        {SoundTransform(0.8), SoundTransform(0.5), 0.4, 0.4},
        {SoundTransform(1, -1), SoundTransform(1), 1, 0},
        {SoundTransform(1, 0.5), SoundTransform(1), 0.5, 1},
        {SoundTransform(0.5, 0.5), SoundTransform(1, -0.5), 0.25, 0.25},
        {SoundTransform(1.5), SoundTransform(1), 1, 1},  // clamped
        {SoundTransform(-1), SoundTransform(1), 0, 0},
        {SoundTransform(0), SoundTransform(1), 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel.volume << "/" << c.channel.pan << " under " << c.global.volume
                                        << "/" << c.global.pan);
        SoundMixer::setSoundTransform(c.global);
        auto ch = s->play(0, 0, c.channel);
        rt().advance(100);
        const auto* v = mixer().voice(ch->voice());
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->leftGain, c.left, 1e-9);
        EXPECT_NEAR(v->rightGain, c.right, 1e-9);
        // The wav has amplitude 0.5, so a peak is half its gain: at a gain of 0.4 it reads 0.2.
        EXPECT_NEAR(ch->leftPeak(), 0.5 * c.left, 1e-3);
        EXPECT_NEAR(ch->rightPeak(), 0.5 * c.right, 1e-3);
        ch->stop();
        EXPECT_EQ(ch->leftPeak(), 0);
    }
    // Changes reach a channel that is sounding, from the channel and from the mixer.
    SoundMixer::setSoundTransform(SoundTransform());
    auto ch = s->play();
    ch->setSoundTransform(SoundTransform(0.3));
    EXPECT_NEAR(mixer().voice(ch->voice())->leftGain, 0.3, 1e-9);
    EXPECT_EQ(ch->soundTransform().volume, 0.3);
    SoundMixer::setSoundTransform(SoundTransform(0.5));
    // Both volumes apply to the running voice: 0.3 * 0.5 = 0.15.
    EXPECT_NEAR(mixer().voice(ch->voice())->rightGain, 0.15, 1e-9);
    EXPECT_EQ(SoundMixer::soundTransform().volume, 0.5);
}

TEST_F(SoundTest, AChannelPlayedDuringTheDownloadStartsWithTheData) {
    const Bytes wav = makeWav(400);
    ScriptedTransport::instance().script("http://sounds.test/late.wav",
                                         ScriptedReply::text(std::string(wav.begin(), wav.end()), 200, 200));
    auto s = Sound::create(URLRequest(u"http://sounds.test/late.wav"));
    auto ch = s->play(100);
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->buffering());
    EXPECT_EQ(SoundMixer::channelCount(), 1u);  // a waiting channel holds its place
    EXPECT_EQ(mixer().voiceCount(), 0u);
    int events = 0;
    ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++events; });
    rt().advance(150);
    // The position stays at 0 while waiting, and moves to the requested start of 100 once the data
    // arrives.
    EXPECT_EQ(ch->position(), 0);
    rt().advance(50);  // the data arrives at 200
    EXPECT_FALSE(ch->buffering());
    EXPECT_DOUBLE_EQ(ch->position(), 100);
    // From 100, 300 ms are left of the 400, so the end falls 500 ms after the play() call.
    rt().advance(299);
    EXPECT_EQ(events, 0);
    EXPECT_DOUBLE_EQ(ch->position(), 399);
    rt().advance(1);
    EXPECT_EQ(events, 1);
}

TEST_F(SoundTest, ASoundFromDecodedSamples) {
    String why;
    auto pcm = AudioDecoder::decode(std::make_shared<const Bytes>(makeWav(80)), &why);
    ASSERT_NE(pcm, nullptr) << toUtf8(why);
    auto s = Sound::fromPcm(pcm);
    EXPECT_DOUBLE_EQ(s->length(), 80);
    EXPECT_NE(s->play(), nullptr);
    EXPECT_EQ(AudioDecoder::decode(std::make_shared<const Bytes>(Bytes{1, 2, 3}), &why), nullptr);
    EXPECT_FALSE(why.empty());
}
