// The sound engine and its sounds on the virtual mixer and virtual time: loading by URL, from
// bytes and in batches, the registries, the not-initialised checks, playback positions, repeats,
// polyphony, volume, mute, fades, channels and removal; and one sound through SDL2_mixer.
#include <gtest/gtest.h>

#include <functional>

#include "pimora/locale/LocaleManager.hpp"
#include "pimora/soundEngine/PimoraSoundEngine.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "platform/core/Error.hpp"
#include "platform/media/SdlMixer.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/controls/ControlsFixture.hpp"
#include "tests/support/ScopedEnv.hpp"

namespace {

using namespace pimora;
using namespace controlstest;
using platform::String;
using Engine = SorbeluneSoundsEngine;

constexpr char kUrl[] = "http://sounds.test/a.wav";
constexpr char kOther[] = "http://sounds.test/b.wav";

// The engine is reached through static calls, so its state belongs to the process and not to a
// fixture object. A test therefore starts with its own init and master volume, except where the
// state before init is what it checks.
class SoundEngineTest : public ControlsFixture {
protected:
    // A sound of ms milliseconds decoded from bytes and filed under id.
    SoundManagerPtr bytesSound(const String& id, double ms, const String& channel = {}) {
        // The URL is built from the id, so a sound filed as "a" also answers to "mem:a". The
        // removal test relies on that second key.
        Engine::loadSoundBytes(u"mem:" + id, id, makeWav(ms), channel);
        return Engine::getSound(id);
    }
    // Reads the current channel only, without a null check, so the sound must have been given a
    // channel by play first. Older overlapping channels are in _channels and have to be read
    // there.
    static double channelVolume(const SoundManagerPtr& s) { return s->_channel->soundTransform().volume; }
    // Hands the error back by value so that the caller can compare its text after the handler has
    // ended. Only platform::Error is caught; an exception of another type passes through to the
    // test.
    static platform::Error thrownBy(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::Error& e) {
            return e;
        }
        // FAIL() would not compile here, because it returns without a value from a function that
        // must return one. ADD_FAILURE marks the test as failed and lets the empty error reach the
        // caller's comparison.
        ADD_FAILURE() << "nothing was thrown";
        return platform::Error();
    }
    size_t requests() const { return platform::ScriptedTransport::instance().requests().size(); }
};

TEST_F(SoundEngineTest, InitClampsTheMasterVolumeOnceForTheRun) {
    const struct {
        double given, stored;
    } cases[] = {{1.7, 1}, {-0.3, 0}, {0.6, 0.6}};
    for (const auto& c : cases) {
        // Without this reset the second and third rounds would be refused as repeated inits, and
        // the volume stored in the first round, 1, would stay.
        Engine::resetForTests();
        EXPECT_FALSE(Engine::initialized());
        Engine::init(c.given, false);
        EXPECT_TRUE(Engine::initialized());
        EXPECT_DOUBLE_EQ(PimoraSoundEngine::masterVolume(), c.stored) << c.given;
        EXPECT_FALSE(Engine::allowLocalization());
    }
    // The last round left 0.6 and no localization. This refused call asks for 0.2 and true, so a
    // partial change of either value would show in the next two checks.
    PimoraSoundEngine::init(0.2, true);
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 0.6);
    EXPECT_FALSE(Engine::allowLocalization());
    EXPECT_TRUE(tracedHas(u"already initialized \tSoundsEngine. cant initialize it twice!"));
    Engine::resetForTests();
    // With no arguments, init takes a master volume of 0.95 and allows localization.
    PimoraSoundEngine::init();
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 0.95);
    EXPECT_TRUE(Engine::allowLocalization());
}

TEST_F(SoundEngineTest, OperationsBeforeInitRaiseTheirOwnNotInitialisedError) {
    const String a =
        u"SoundEngine was not initialized properly. please invoke PimoraSoundEngine.init() before starting to use it.";
    const String b = u"PimoraSoundEngine was not initialized properly. please invoke PimoraSoundEngine.init() before "
                     u"starting to use it.";
    const String c = u"SorbeluneSoundEngine was not initialized properly. please invoke PimoraSoundEngine.init() "
                     u"before starting to use it.";
    // Text and location are separate columns because neither follows from the other: reading and
    // writing the master volume share text a but name different locations, and text a also goes
    // with calls made through either class name.
    const struct {
        const char* name;
        std::function<void()> op;
        String text;
        String location;
    } cases[] = {
        {"loadSound", [] { PimoraSoundEngine::loadSound(u"x"); }, a, u"PimoraSoundEngine"},
        {"loadSoundBytes", [] { Engine::loadSoundBytes(u"x", u"x", makeWav(10)); }, a, u"PimoraSoundEngine"},
        {"registerSound", [] { Engine::registerSound(u"x", platform::Sound::create()); }, c, u"SorbeluneSoundEngine"},
        {"getSound", [] { Engine::getSound(u"x"); }, b, u"PimoraSoundEngine"},
        {"play", [] { Engine::play(u"x"); }, a, u"PimoraSoundEngine"},
        {"pause", [] { Engine::pause(u"x"); }, a, u"PimoraSoundEngine"},
        {"stop", [] { Engine::stop(u"x"); }, a, u"PimoraSoundEngine"},
        {"pauseChannel", [] { Engine::pauseChannel(u"x"); }, a, u"PimoraSoundEngine"},
        {"resumeChannel", [] { Engine::resumeChannel(u"x"); }, a, u"PimoraSoundEngine"},
        {"pauseAll", [] { Engine::pauseAll(); }, b, u"PimoraSoundEngine"},
        {"resumeAll", [] { Engine::resumeAll(); }, b, u"PimoraSoundEngine"},
        {"masterVolume read", [] { PimoraSoundEngine::masterVolume(); }, a, u"SorbeluneSoundEngine"},
        {"masterVolume write", [] { PimoraSoundEngine::setMasterVolume(0.5); }, a, u"PimoraSoundEngine"},
        {"removeSound", [] { Engine::removeSound(u"x"); }, c, u"SorbeluneSoundEngine"},
        {"removeAll", [] { Engine::removeAll(); }, c, u"SorbeluneSoundEngine"},
    };
    for (const auto& cs : cases) {
        // Names the operation in the failure output; without it, a mismatch in this loop would not
        // say which row it came from.
        SCOPED_TRACE(cs.name);
        EXPECT_TRUE(isLoggerMessage(thrownBy(cs.op).message, cs.text, cs.location));
    }
    // These do not check, and over an empty engine they do nothing.
    EXPECT_NO_THROW(Engine::stopAll());
    EXPECT_NO_THROW(Engine::fadeMasterTo(0, 1));
    EXPECT_NO_THROW(Engine::setMute(true));
    EXPECT_NO_THROW(Engine::destroy());
    EXPECT_FALSE(Engine::initialized());
    // A sound played before init starts its channel, then fails reading the master volume.
    auto s = SoundManager::create(platform::Sound::create(), u"early");
    // The data is decoded straight into the platform sound, because loadSoundBytes would itself
    // raise the not-initialised error and play would never be reached.
    s->sound()->loadCompressedDataFromByteArray(makeWav(100));
    EXPECT_TRUE(isLoggerMessage(thrownBy([&] { s->play(); }).message, a, u"SorbeluneSoundEngine"));
    // The channel exists and is still running although play threw: the error does not undo the
    // start. Code that catches it must expect a sounding channel.
    ASSERT_NE(s->_channel, nullptr);
    EXPECT_TRUE(s->_channel->active());
}

TEST_F(SoundEngineTest, LoadsByUrlFilesAtOnceAndCompletesWhenTheDataHasCome) {
    Engine::init(1);
    serveSound(kUrl, 500, 100);
    int completed = 0, again = 0;
    std::vector<double> progress;
    // With nullopt as the id, the URL serves as the id too, which is why the lookup and both id()
    // and url() below give the same string.
    Engine::loadSound(u16(kUrl), std::nullopt, 100, [&] { ++completed; }, {}, [&](double f) { progress.push_back(f); });
    // Registered under its URL as id before any data came.
    const SoundManagerPtr s = Engine::getSound(u16(kUrl));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id(), u16(kUrl));
    EXPECT_EQ(s->url(), u16(kUrl));
    EXPECT_EQ(s->sound()->length(), 0);
    // The same id and URL again: its completion at once, no second download.
    Engine::loadSound(u16(kUrl), u16(kUrl), 100, [&] { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_EQ(Engine::sounds().size(), 1u);
    // The count stays at 2 while the download runs, even though the second load has already called
    // its completion. It falls to 0 when the data is in, and again stays at 1, so that completion
    // is not repeated.
    EXPECT_EQ(Engine::pendingCallbackCount(), 2u);
    rt().advance(50);
    EXPECT_EQ(completed, 0);
    // This brings the total to 150 ms, past the point where the data is delivered; at 50 ms
    // nothing had completed.
    rt().advance(100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(s->sound()->length(), 500);
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(Engine::pendingCallbackCount(), 0u);
    EXPECT_EQ(again, 1);
}

TEST_F(SoundEngineTest, AnIdTakenByAnotherUrlWarnsAndGoesToTheNewSound) {
    Engine::init(1);
    serveSound(kUrl, 100);
    serveSound(kOther, 200);
    Engine::loadSound(u16(kUrl), u"snd");
    const SoundManagerPtr first = Engine::getSound(u"snd");
    // Same id, other URL: this is not taken for a repeat, so a second sound is made and the id
    // moves to it. From here the first can be looked up only by its URL.
    Engine::loadSound(u16(kOther), u"snd");
    EXPECT_TRUE(tracedHas(u"SoundEngine has already a sound with id 'snd'"));
    const SoundManagerPtr second = Engine::getSound(u"snd");
    EXPECT_NE(first, second);
    EXPECT_EQ(second->url(), u16(kOther));
    // The first stays in the list and under its URL.
    EXPECT_EQ(Engine::sounds().size(), 2u);
    EXPECT_EQ(Engine::getSound(u16(kUrl)), first);
    // Bytes loads warn in their own words.
    Engine::loadSoundBytes(u"mem:x", u"snd", makeWav(10));
    EXPECT_TRUE(tracedHas(u"PimoraSoundEngine.SoundEngine has already a sound with id 'snd'"));
    EXPECT_EQ(Engine::sounds().size(), 3u);
    // The same id and URL from bytes again: nothing new.
    Engine::loadSoundBytes(u"mem:x", u"snd", makeWav(10));
    EXPECT_EQ(Engine::sounds().size(), 3u);
    EXPECT_EQ(Engine::getSound(u"snd")->sound()->length(), 10);
}

TEST_F(SoundEngineTest, AFailedLoadLogsCallsItsErrorCallbackAndStaysRegistered) {
    Engine::init(1);
    serveFailure(kUrl, 20);
    int failed = 0, completed = 0;
    Engine::loadSound(u16(kUrl), u"broken", 100, [&] { ++completed; }, [&] { ++failed; });
    rt().advance(50);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tracedHas(u"Failed to load sound 'broken' with url 'http://sounds.test/a.wav'"));
    EXPECT_NE(Engine::getSound(u"broken"), nullptr);
    EXPECT_EQ(Engine::pendingCallbackCount(), 0u);
    // Playing it gives no channel, and nothing breaks.
    EXPECT_TRUE(Engine::play(u"broken"));
    EXPECT_EQ(Engine::getSound(u"broken")->_channel, nullptr);
}

TEST_F(SoundEngineTest, LogLinesNeverCarryAUrlsQuery) {
    Engine::init(1);
    const std::string secret = "http://sounds.test/a.wav?key=SECRET";
    serveFailure(secret, 20);
    Engine::loadSound(u16(secret), std::nullopt, 100);  // the id is the URL
    rt().advance(50);
    // The first load filed its sound under the full URL with the query. Using that URL as the id
    // of a different sound forces the duplicate warning to print an id that is itself a URL, so
    // ids need the same cutting at the question mark as URLs.
    Engine::loadSound(u16("http://sounds.test/b.wav?key=SECRET"), u16(secret), 100);  // the id taken
    rt().advance(50);
    EXPECT_TRUE(tracedHas(u"Failed to load sound 'http://sounds.test/a.wav' with url 'http://sounds.test/a.wav'"));
    EXPECT_TRUE(tracedHas(u"already a sound with id 'http://sounds.test/a.wav'"));
    EXPECT_FALSE(tracedHas(u"SECRET"));
}

TEST_F(SoundEngineTest, ABatchLoadsOneEntryAfterTheOtherAndFailuresCountAsDone) {
    Engine::init(1);
    serveSound(kUrl, 100, 40);
    serveFailure(kOther, 40);
    serveSound("http://sounds.test/c.wav", 100, 40);
    // Five entries cover the ways an entry can end: bytes that decode, a download that succeeds,
    // one that fails, bytes that do not decode, and a last download showing that the batch went on
    // after all of them.
    std::vector<SoundDesc> list;
    SoundDesc bytes(u"mem:bytes", u"bytes");
    bytes.bytes = makeWav(30);
    list.push_back(bytes);
    list.emplace_back(u16(kUrl));
    list.emplace_back(u16(kOther), u"other");
    SoundDesc junk(u"mem:junk", u"junk");
    junk.bytes = Bytes{1, 2, 3, 4};
    list.push_back(junk);
    list.emplace_back(u16("http://sounds.test/c.wav"), u"c");
    int done = 0;
    Engine::loadBatch(list, [&] { ++done; });
    // The bytes entry is done at once; the first download runs alone.
    EXPECT_NE(Engine::getSound(u"bytes"), nullptr);
    EXPECT_EQ(requests(), 1u);
    // Each reply takes 40 ms, so a step of 50 finishes one download and starts the next. After 50
    // ms the second request is out, after 100 ms the third, and after 150 ms the batch is done.
    rt().advance(50);
    EXPECT_EQ(requests(), 2u);
    rt().advance(50);
    // The failed entry and the undecodable bytes moved the batch on.
    EXPECT_EQ(requests(), 3u);
    EXPECT_EQ(done, 0);
    rt().advance(50);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Engine::getSound(u"c")->sound()->length(), 100);
    // Entries already registered count as done at once; an empty batch completes at once.
    Engine::loadBatch({SoundDesc(u16(kUrl)), SoundDesc(u"mem:bytes", u"bytes")}, [&] { ++done; });
    EXPECT_EQ(done, 2);
    Engine::loadBatch({}, [&] { ++done; });
    EXPECT_EQ(done, 3);
}

TEST_F(SoundEngineTest, UrlsAreReplacedThroughTheLocaleTextsWhenAllowedAndEnabled) {
    // The two keys sit in different sections on purpose: the address of a.wav is among the strings
    // and that of b.wav among the sounds, so the loads below show which section is consulted.
    platform::ScriptedTransport::instance().script(
        "http://locale.test/fr.xml",
        platform::ScriptedReply::text(
            R"(<l><strings leftToRight="true"><t key="http://sounds.test/a.wav" value="http://sounds.test/fr.wav"/>)"
            R"(</strings><sounds><s key="http://sounds.test/b.wav" value="http://sounds.test/never.wav"/></sounds></l>)"));
    bool read = false;
    LocaleManager::Instance().register_(u"http://locale.test/fr.xml", u"fr", [&] { read = true; });
    // The locale file arrives through the scripted transport, so the clock has to run until the
    // callback has come. Choosing the locale and loading sounds before that would find no texts.
    ASSERT_TRUE(rt().runUntil([&] { return read; }, 1000));
    LocaleManager::Instance().setCurrentLocale(u"fr");
    serveSound("http://sounds.test/fr.wav", 100);
    serveSound(kOther, 100);

    Engine::init(1, true);
    Engine::loadSound(u16(kUrl), u"a");
    EXPECT_EQ(Engine::getSound(u"a")->url(), u"http://sounds.test/fr.wav");
    // Only the texts count, not the sounds.
    Engine::loadSound(u16(kOther), u"b");
    EXPECT_EQ(Engine::getSound(u"b")->url(), u16(kOther));
    // The batch entry reads its URL through the locale whatever the engine allows.
    EXPECT_EQ(SoundDesc(u16(kUrl)).url(), u"http://sounds.test/fr.wav");
    LocaleManager::Instance().setEnable(false);
    EXPECT_EQ(SoundDesc(u16(kUrl)).url(), u16(kUrl));
    // A new id is used because "a" already belongs to the sound with the French URL. Localization
    // is still allowed in the engine, so the unchanged URL is due to the disabled locale manager
    // alone.
    Engine::loadSound(u16(kUrl), u"a2");
    EXPECT_EQ(Engine::getSound(u"a2")->url(), u16(kUrl));

    // A second init would be refused, so the engine is reset before localization is turned off.
    // The locale manager is enabled again, which leaves the engine's own flag as the only reason
    // for the unchanged URL.
    Engine::resetForTests();
    LocaleManager::Instance().setEnable(true);
    Engine::init(1, false);
    Engine::loadSound(u16(kUrl), u"a");
    EXPECT_EQ(Engine::getSound(u"a")->url(), u16(kUrl));
}

TEST_F(SoundEngineTest, LookupsRegistrationAndUnknownSounds) {
    Engine::init(1);
    auto platformSound = platform::Sound::create();
    platformSound->loadCompressedDataFromByteArray(makeWav(100));
    Engine::registerSound(u"mine", platformSound, u"fx");
    const SoundManagerPtr mine = Engine::getSound(u"mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->sound(), platformSound);
    // A sound registered directly has no URL, so it can be found by its id only.
    EXPECT_FALSE(mine->url().has_value());
    // Registering under a taken id throws and adds nothing, unlike loading by URL or from bytes,
    // which warns and gives the id to the new sound.
    const platform::Error taken = thrownBy([&] { Engine::registerSound(u"mine", platform::Sound::create()); });
    EXPECT_TRUE(isLoggerMessage(taken.message, u"SorbeluneSoundEngine has already a sound with id 'mine'",
                                u"SorbeluneSoundEngine"));
    EXPECT_EQ(Engine::sounds().size(), 1u);

    // An unknown id is no error once the engine is initialised: the lookup logs and returns null,
    // and play, pause and stop return false.
    EXPECT_EQ(Engine::getSound(u"nope"), nullptr);
    EXPECT_TRUE(tracedHas(u"Sound with id 'nope' does not exist."));
    EXPECT_TRUE(tracedHas(u"<className>PimoraSoundManager</className>"));
    EXPECT_FALSE(Engine::play(u"nope"));
    EXPECT_FALSE(Engine::pause(u"nope"));
    EXPECT_FALSE(Engine::stop(u"nope"));
    EXPECT_TRUE(Engine::play(u"mine"));
    EXPECT_TRUE(mine->_channel->active());
    EXPECT_TRUE(Engine::stop(u"mine"));
    EXPECT_FALSE(mine->_channel->active());
}

TEST_F(SoundEngineTest, PositionsFollowTheClockAndRepeatsRestartAtZero) {
    Engine::init(1);
    const SoundManagerPtr s = bytesSound(u"s", 1000);
    int completes = 0;
    s->addEventListener(platform::EventType::COMPLETE, [&](platform::Event&) { ++completes; });
    // Volume 1, start at 500 ms, two repeats. The start offset applies to the first pass only, so
    // the three passes last 500, 1000 and 1000 ms and end at 500, 1500 and 2500 ms.
    s->play(1, 500, 2);
    EXPECT_EQ(s->_numLoops, 2);
    EXPECT_EQ(s->loopsRemaining(), 2);
    rt().advance(250);
    EXPECT_DOUBLE_EQ(s->_channel->position(), 750);
    rt().advance(250);  // the first pass, from 500, has ended
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(s->loopsRemaining(), 1);
    rt().advance(100);
    EXPECT_DOUBLE_EQ(s->_channel->position(), 100);
    rt().advance(900);
    EXPECT_EQ(completes, 2);
    rt().advance(1000);
    EXPECT_EQ(completes, 3);
    // The counter drops at each end, from 2 to 1, 0 and then -1, so a finished sound reads -1 and
    // not 0. The position stays at the sound's full length.
    EXPECT_EQ(s->loopsRemaining(), -1);
    EXPECT_FALSE(s->_channel->active());
    EXPECT_DOUBLE_EQ(s->_channel->position(), 1000);
    rt().advance(3000);
    EXPECT_EQ(completes, 3);

    // Without end, one event a pass, until stopped.
    s->play(1, 0, -1);
    rt().advance(4500);
    EXPECT_EQ(completes, 7);
    EXPECT_EQ(s->loopsRemaining(), 0);
    s->stop();
    rt().advance(3000);
    EXPECT_EQ(completes, 7);
    EXPECT_EQ(mixer().voiceCount(), 0u);

    // A count below -1 moves further from zero at each end, so the sound keeps repeating.
    s->play(1, 0, -2);
    rt().advance(3500);
    EXPECT_EQ(completes, 10);
    EXPECT_EQ(s->loopsRemaining(), -5);
    EXPECT_TRUE(s->_channel->active());
    s->stop();
}

TEST_F(SoundEngineTest, PolyphonyOverlapsPlaysAndPauseResumeKeepsOnlyTheLatest) {
    Engine::init(1);
    const SoundManagerPtr s = bytesSound(u"s", 1000);
    s->play();
    rt().advance(300);
    s->play();
    // _channels holds only the older overlapping channels; the latest is in _channel. Two voices
    // therefore mean one entry here.
    EXPECT_EQ(s->_channels.size(), 1u);
    EXPECT_EQ(mixer().voiceCount(), 2u);
    rt().advance(200);
    s->pause();
    EXPECT_TRUE(s->paused());
    EXPECT_EQ(mixer().voiceCount(), 0u);
    EXPECT_TRUE(s->_channels.empty());
    // At the pause the first play stood at 500 ms and the second at 200. Only the second position
    // is kept, and resume starts a single voice from it.
    EXPECT_DOUBLE_EQ(s->pausePosition(), 200);
    EXPECT_TRUE(s->resume());
    EXPECT_FALSE(s->resume());
    EXPECT_EQ(mixer().voiceCount(), 1u);
    EXPECT_DOUBLE_EQ(s->_channel->position(), 200);

    // A play without polyphony stops only the current channel.
    s->play();
    rt().advance(100);
    // The resumed channel, now at 300 ms, was moved to the list by the play before. This call
    // stops the one that had reached 100 ms and starts another, so one older and one current voice
    // remain.
    s->play(1, 0, 0, false);
    EXPECT_EQ(s->_channels.size(), 1u);
    EXPECT_EQ(mixer().voiceCount(), 2u);
    EXPECT_TRUE(s->_channels[0]->active());
    // Older channels leave the list once they have played to the end.
    rt().advance(750);
    EXPECT_TRUE(s->_channels.empty());
    EXPECT_EQ(mixer().voiceCount(), 1u);
    // A current channel that has ended does not join them.
    rt().advance(1000);
    ASSERT_FALSE(s->_channel->active());
    s->play();
    EXPECT_TRUE(s->_channels.empty());
    EXPECT_EQ(mixer().voiceCount(), 1u);

    // jumpTo continues from the new place with the same repeat count.
    s->play(1, 0, 3);
    rt().advance(100);
    s->jumpTo(600);
    EXPECT_DOUBLE_EQ(s->_channel->position(), 600);
    // _numLoops is the requested count, which jumpTo must pass on when it continues elsewhere;
    // otherwise a repeating sound would end after the jump.
    EXPECT_EQ(s->_numLoops, 3);
    // A sound never played stays silent after jumpTo.
    const SoundManagerPtr quiet = bytesSound(u"quiet", 100);
    quiet->jumpTo(50);
    EXPECT_EQ(quiet->_channel, nullptr);
}

TEST_F(SoundEngineTest, ChannelVolumeIsOwnVolumeTimesMasterAndMuteSilences) {
    Engine::init(0.5);
    const SoundManagerPtr s = bytesSound(u"s", 1000);
    s->play(0.8);
    // 0.8 for the sound times 0.5 for the engine.
    EXPECT_DOUBLE_EQ(channelVolume(s), 0.4);
    const auto* voice = mixer().voice(s->_channel->voice());
    ASSERT_NE(voice, nullptr);
    EXPECT_GT(voice->leftGain, 0);
    // Mute leaves the sound's own volume alone, which is how unmuting gets back to 0.4. The check
    // on the mixer voice shows that the silence reaches the output gain and not just the channel's
    // transform.
    s->setMute(true);
    EXPECT_DOUBLE_EQ(channelVolume(s), 0);
    EXPECT_DOUBLE_EQ(mixer().voice(s->_channel->voice())->leftGain, 0);
    s->setMute(false);
    EXPECT_DOUBLE_EQ(channelVolume(s), 0.4);
    // Play volumes are clamped.
    s->play(1.5);
    EXPECT_DOUBLE_EQ(s->volume(), 1);
    s->play(-0.2);
    EXPECT_DOUBLE_EQ(s->volume(), 0);
    // The master volume reaches every channel of every sound.
    s->setVolume(0.5);
    // The value is clamped to 1 before it is multiplied in, so the channel gets 0.5 times 1. The
    // older channels were started at other volumes but follow the sound's present one.
    PimoraSoundEngine::setMasterVolume(2);
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 1);
    EXPECT_DOUBLE_EQ(channelVolume(s), 0.5);
    for (const auto& older : s->_channels) EXPECT_DOUBLE_EQ(older->soundTransform().volume, 0.5);

    // The engine's mute reaches the sounds registered now; one loaded later plays normally.
    Engine::setMute(true);
    EXPECT_TRUE(s->mute());
    EXPECT_DOUBLE_EQ(channelVolume(s), 0);
    // Muting the engine sets the flag on each registered sound and is not remembered for later
    // ones. Code that wants lasting silence has to mute new sounds as well.
    const SoundManagerPtr later = bytesSound(u"later", 1000);
    later->play(0.7);
    EXPECT_FALSE(later->mute());
    EXPECT_DOUBLE_EQ(channelVolume(later), 0.7);
}

TEST_F(SoundEngineTest, SoundFadesTweenTheVolumeAndEndWhenPausedOrReplaced) {
    Engine::init(1);
    const SoundManagerPtr s = bytesSound(u"s", 10000);
    s->play(1);
    s->fadeTo(0, 1);
    rt().advance(500);
    // The tween moves in steps, so the halfway value is compared loosely. The channel must match
    // the sound's volume closely at any step, since the master volume is 1.
    EXPECT_NEAR(s->volume(), 0.5, 0.05);
    EXPECT_NEAR(channelVolume(s), s->volume(), 1e-12);
    // Pausing ends the fade at its end value; resume plays silently.
    s->pause();
    EXPECT_DOUBLE_EQ(s->volume(), 0);
    s->resume();
    EXPECT_DOUBLE_EQ(channelVolume(s), 0);
    // A fade to the volume it already has leaves a running fade alone.
    s->fadeTo(1, 1);
    rt().advance(400);
    const double during = s->volume();
    EXPECT_GT(during, 0.2);
    // Had this call replaced the running fade, the volume would have jumped to 1 and then spent
    // five seconds going back down. Reaching exactly 1 after 1100 ms shows that the first fade ran
    // to its end.
    s->fadeTo(during, 5);
    rt().advance(700);
    EXPECT_DOUBLE_EQ(s->volume(), 1);
    // A new fade first puts the running one at its end.
    s->fadeTo(0.2, 1);
    rt().advance(300);
    // At 300 ms the fade from 1 is still well above 0.2. The new fade moves the volume to 0.2 at
    // once and rises to 0.6 from there, so interrupting a fade can be heard as a jump.
    s->fadeTo(0.6, 1);
    EXPECT_DOUBLE_EQ(s->volume(), 0.2);
    rt().advance(1100);
    EXPECT_DOUBLE_EQ(s->volume(), 0.6);
    // Targets are clamped.
    s->fadeTo(3, 0.1);
    rt().advance(200);
    EXPECT_DOUBLE_EQ(s->volume(), 1);
}

TEST_F(SoundEngineTest, TheMasterFadeBringsEverySoundDownAndASecondFadeStartsFromTheFirstTarget) {
    Engine::init(1);
    const SoundManagerPtr a = bytesSound(u"a", 10000);
    const SoundManagerPtr b = bytesSound(u"b", 10000);
    a->play(1);
    b->play(0.5);
    PimoraSoundEngine::fadeMasterTo(0, 2);
    rt().advance(1000);
    EXPECT_NEAR(Engine::masterVolume(), 0.5, 0.03);
    // The master value itself is only roughly known halfway through, but each channel must equal
    // its own volume times that value at the same moment, hence the much tighter tolerance.
    EXPECT_NEAR(channelVolume(a), Engine::masterVolume(), 1e-12);
    EXPECT_NEAR(channelVolume(b), Engine::masterVolume() * 0.5, 1e-12);
    // The first fade is near 0.5 at this point. It is put at its target, 0, before the second
    // begins, so the volume rises from 0 and not from where it was heard last.
    PimoraSoundEngine::fadeMasterTo(1, 1);
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 0);
    rt().advance(1100);
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 1);
    // The tween writes through the clamped setter.
    PimoraSoundEngine::fadeMasterTo(2, 0.5);
    rt().advance(600);
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 1);
    // destroy ends the fade at its end; a fade asked for after it still works.
    PimoraSoundEngine::fadeMasterTo(0.25, 10);
    // Only an instant of the ten-second fade has passed, yet the volume is already 0.25
    // afterwards: destroy finishes the fade and does not drop it halfway.
    Engine::destroy();
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 0.25);
    PimoraSoundEngine::fadeMasterTo(0.75, 0.1);
    rt().advance(200);
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 0.75);
}

TEST_F(SoundEngineTest, ChannelsPauseAndResumeTheirSoundsTogether) {
    Engine::init(1);
    const SoundManagerPtr a = bytesSound(u"a", 1000, u"music");
    const SoundManagerPtr b = bytesSound(u"b", 1000, u"music");
    const SoundManagerPtr c = bytesSound(u"c", 1000, u"fx");
    // A channel name without sounds counts as success, so the result cannot be used to find out
    // whether a channel exists.
    EXPECT_TRUE(Engine::pauseChannel(u"empty"));
    EXPECT_TRUE(Engine::resumeChannel(u"empty", true));
    a->play(0.3);
    c->play();
    rt().advance(100);
    EXPECT_TRUE(Engine::pauseChannel(u"music"));
    EXPECT_TRUE(a->paused());
    EXPECT_FALSE(c->paused());
    // b was not paused: only playIfNotPaused starts it, at volume 1.
    EXPECT_TRUE(Engine::resumeChannel(u"music"));
    EXPECT_EQ(b->_channel, nullptr);
    // The resume above set a playing again, so the channel is paused once more to give the next
    // call one paused sound and one that was never played.
    Engine::pauseChannel(u"music");
    EXPECT_TRUE(Engine::resumeChannel(u"music", true));
    EXPECT_TRUE(a->_channel->active());
    // A resumed sound keeps the volume it was played with, while one started by playIfNotPaused
    // begins at 1 whatever the rest of its channel uses.
    EXPECT_DOUBLE_EQ(a->volume(), 0.3);
    ASSERT_NE(b->_channel, nullptr);
    EXPECT_DOUBLE_EQ(b->volume(), 1);
    // All sounds together.
    Engine::pauseAll();
    EXPECT_EQ(mixer().voiceCount(), 0u);
    Engine::resumeAll();
    // Only 100 ms of the 1000 ms sounds have passed, so a, b and c are all still running and all
    // three come back.
    EXPECT_EQ(mixer().voiceCount(), 3u);
    Engine::stopAll();
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(SoundEngineTest, RemovingDestroysTheSoundsAndTheEngineStaysInitialised) {
    Engine::init(1);
    const SoundManagerPtr a = bytesSound(u"a", 1000, u"g");
    bytesSound(u"b", 1000);
    a->play();
    Engine::removeSound(u"nothing");
    EXPECT_EQ(Engine::sounds().size(), 2u);
    Engine::removeSound(u"a");
    EXPECT_EQ(Engine::sounds().size(), 1u);
    // The pointer held here keeps the manager alive after removal, but its platform sound has been
    // released. Holders must expect null from sound().
    EXPECT_EQ(a->sound(), nullptr);
    EXPECT_EQ(mixer().voiceCount(), 0u);
    // Removal clears the URL key along with the id; a leftover entry would still lead to the
    // destroyed sound.
    EXPECT_EQ(Engine::getSound(u"mem:a"), nullptr);
    EXPECT_TRUE(Engine::pauseChannel(u"g"));

    serveSound(kUrl, 100, 100);
    Engine::loadSound(u16(kUrl), u"pending", 100, [] { FAIL() << "a removed load completed"; });
    Engine::removeAll();
    EXPECT_TRUE(Engine::sounds().empty());
    EXPECT_EQ(Engine::getSound(u"b"), nullptr);
    EXPECT_TRUE(tracedHas(u"Sound with id 'b' does not exist."));
    // The clock goes past the reply's 100 ms delay, so a completion left behind by removeAll would
    // fire here and fail the test.
    rt().advance(200);
    EXPECT_TRUE(Engine::initialized());

    // destroy keeps the engine initialised and working; a second init is refused.
    PimoraSoundEngine::setMasterVolume(0.4);
    bytesSound(u"c", 100)->play();
    Engine::destroy();
    EXPECT_TRUE(Engine::sounds().empty());
    EXPECT_EQ(mixer().voiceCount(), 0u);
    Engine::init(0.9);
    // The refused init asked for 0.9; the 0.4 set before destroy is still in force, so destroy
    // does not reset the master volume.
    EXPECT_DOUBLE_EQ(Engine::masterVolume(), 0.4);
    EXPECT_FALSE(Engine::play(u"mem:d"));
    bytesSound(u"d", 100);
    EXPECT_TRUE(Engine::play(u"d"));
}

// The program's sound path: SDL2_mixer on SDL's silent driver, as in CI.
TEST_F(SoundEngineTest, ASoundPlaysThroughSdlMixer) {
    // Has to come before useSdlAudio, since SDL reads the driver's name when audio is opened. Set
    // later, the test would need a real sound device.
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string why;
    ASSERT_TRUE(platform::SoundMixer::useSdlAudio(&why)) << why;
    auto* sdl = dynamic_cast<platform::SdlMixer*>(&platform::SoundMixer::backend());
    ASSERT_NE(sdl, nullptr);
    Engine::init(0.8);
    const SoundManagerPtr s = bytesSound(u"s", 300);
    EXPECT_TRUE(Engine::play(u"s", 0.5));
    EXPECT_TRUE(sdl->sounding(s->_channel->voice()));
    // 0.5 from the play call times the master volume of 0.8.
    EXPECT_DOUBLE_EQ(channelVolume(s), 0.4);
    int completes = 0;
    s->addEventListener(platform::EventType::COMPLETE, [&](platform::Event&) { ++completes; });
    // The sound lasts 300 ms, so 400 leaves room for its end to be noticed and its COMPLETE event
    // to be delivered, after which the voice must be gone.
    rt().advance(400);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(sdl->voiceCount(), 0u);
    // The backend is shared by the whole process, so the SDL one is taken out again once the
    // checks that use sdl are done.
    platform::SoundMixer::setBackend(nullptr);
}

}  // namespace
