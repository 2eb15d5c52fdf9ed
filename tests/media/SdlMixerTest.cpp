#include <gtest/gtest.h>

#include "platform/media/SdlMixer.hpp"
#include "platform/media/Sound.hpp"
#include "tests/media/MediaFixture.hpp"
#include "tests/media/MediaSamples.hpp"
#include "tests/support/ScopedEnv.hpp"

using namespace platform;
using namespace mediatest;

// The program's backend on SDL's silent driver, as in CI.
class SdlMixerTest : public MediaFixture {
protected:
    testsupport::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SdlMixerTest, PlaysAndStopsVoicesOnTheDummyDriver) {
    std::string why;
    ASSERT_TRUE(SoundMixer::useSdlAudio(&why)) << why;
    auto* sdl = dynamic_cast<SdlMixer*>(&SoundMixer::backend());
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl->driver(), "dummy");
    EXPECT_EQ(SoundMixer::virtualMixer(), nullptr);

    auto s = Sound::create();
    s->loadCompressedDataFromByteArray(makeWav(3000));
    auto a = s->play();
    auto b = s->play(1000, 0, SoundTransform(0.5, -1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(sdl->sounding(a->voice()));
    EXPECT_TRUE(sdl->sounding(b->voice()));
    EXPECT_EQ(sdl->voiceCount(), 2u);
    b->setSoundTransform(SoundTransform(0.2));
    a->stop();
    EXPECT_FALSE(sdl->sounding(a->voice()));
    EXPECT_EQ(sdl->voiceCount(), 1u);
    // The end on the runtime's clock releases the voice, whatever SDL still has queued.
    int events = 0;
    b->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++events; });
    rt().advance(2000);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(sdl->voiceCount(), 0u);
    // Replacing the backend stops what sounds and brings the virtual mixer back.
    auto c = s->play();
    SoundMixer::setBackend(nullptr);
    EXPECT_FALSE(c->active());
    ASSERT_NE(SoundMixer::virtualMixer(), nullptr);
}

TEST_F(SdlMixerTest, AnEmptyStartIsAVoiceThatMakesNoSound) {
    auto sdl = SdlMixer::open();
    ASSERT_NE(sdl, nullptr);
    auto pcm = std::make_shared<const PcmBuffer>(std::vector<int16_t>(200, 100));
    const VoiceId past = sdl->start(pcm, 100, 1, 1);  // from beyond the end
    EXPECT_NE(past, 0u);
    EXPECT_FALSE(sdl->sounding(past));
    sdl->setGains(past, 0.5, 0.5);
    sdl->stop(past);
    sdl->stop(past);
    sdl->stop(12345);  // unknown
    EXPECT_EQ(sdl->voiceCount(), 0u);
}
