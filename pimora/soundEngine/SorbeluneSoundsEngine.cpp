/*
 * Keeps the process's sounds filed by id, URL, platform sound and channel, and runs loading,
 * playback, volume and removal over those indexes. A load creates a manager and a platform sound,
 * stores the callbacks, starts the download and files the manager at once; the complete or error
 * event later takes the callbacks out and calls the right one. All of it shares one State per
 * process, which init prepares. The indexes must agree with each other, so file and unfile change
 * them together, and removeAll and destroy clear them together.
 */
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "pimora/locale/LocaleManager.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/soundEngine/PimoraSoundEngine.hpp"
#include "pimora/soundEngine/faders/MasterFade.hpp"
#include "platform/core/Error.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/media/SoundLoaderContext.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

using platform::String;

namespace {

constexpr char16_t NOT_INITIALIZED_A[] =
    u"SoundEngine was not initialized properly. please invoke PimoraSoundEngine.init() before starting to use it.";
constexpr char16_t NOT_INITIALIZED_B[] =
    u"PimoraSoundEngine was not initialized properly. please invoke PimoraSoundEngine.init() before starting to use it.";
constexpr char16_t NOT_INITIALIZED_C[] =
    u"SorbeluneSoundEngine was not initialized properly. please invoke PimoraSoundEngine.init() before starting to "
    u"use it.";

double clamp01(double v) {
    // NaN fails both comparisons and would be returned as it is, so it is tested by name. 1.4
    // gives 1, -0.2 and NaN give 0.
    if (std::isnan(v) || v < 0) return 0;
    return v > 1 ? 1 : v;
}

std::shared_ptr<Logger> logger() { return LoggerFactory::fromClass(PimoraSoundEngine::staticClassInfo()); }

// A map keyed by a platform sound that does not keep the sound alive.
template <class V>
struct BySound {
    struct Entry {
        // The map key is only an address; this pointer tells whether the object filed under it is
        // still alive.
        std::weak_ptr<platform::Sound> key;
        V value;
    };
    std::map<const platform::Sound*, Entry> entries;

    void set(const platform::SoundPtr& sound, V value) {
        // Pruning on each insertion keeps entries of dead sounds from piling up when nobody looks
        // them up.
        prune();
        entries[sound.get()] = Entry{sound, std::move(value)};
    }
    // A dead sound's address may be reused: its entries are dropped before they can be found.
    V* find(const platform::Sound* sound) {
        auto it = entries.find(sound);
        if (it == entries.end()) return nullptr;
        if (it->second.key.expired()) {
            entries.erase(it);
            return nullptr;
        }
        // Points into the map and is good only until the entry is erased, so callers copy a
        // callback out before they call it.
        return &it->second.value;
    }
    void erase(const platform::Sound* sound) { entries.erase(sound); }
    void prune() {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.key.expired() ? entries.erase(it) : std::next(it);
    }
};

}  // namespace

// The id, URL and platform sound indexes hold the latest manager filed under a key, while the
// plain list and the channels can hold several managers with the same id.
struct SorbeluneSoundsEngine::State {
    void endOfSlot() { teardown(); }

    bool initialized = false;
    bool allowLocalization = false;
    // Stays within 0 to 1 after init, because init and setMasterVolume both clamp it.
    double masterVolume = 1;
    bool mute = false;
    std::unique_ptr<MasterFade> masterFade;

    std::vector<SoundManagerPtr> sounds;
    std::map<String, SoundManagerPtr> byId;
    std::map<String, SoundManagerPtr> byUrl;
    BySound<SoundManagerPtr> bySound;
    std::map<String, std::vector<SoundManagerPtr>> byChannel;

    // Pending load callbacks: they outlive init.
    BySound<Callback> completeCallbacks;
    BySound<ProgressCallback> progressCallbacks;
    // Keyed by the localized URL, unlike the two maps above, which are keyed by the platform
    // sound.
    std::map<String, Callback> errorCallbacks;
};

const platform::ClassInfo& SorbeluneSoundsEngine::staticClassInfo() {
    static const platform::ClassInfo info(u"soundEngine::SorbeluneSoundsEngine");
    return info;
}

SorbeluneSoundsEngine::State& SorbeluneSoundsEngine::state() {
    return platform::ProcessState::get<State>();
}

void SorbeluneSoundsEngine::teardown() {
    for (const auto& sound : state().sounds) sound->destroy();
}

void SorbeluneSoundsEngine::resetForTests() { platform::ProcessState::drop<State>(); }

bool SorbeluneSoundsEngine::initialized() { return state().initialized; }
bool SorbeluneSoundsEngine::mute() { return state().mute; }
bool SorbeluneSoundsEngine::allowLocalization() { return state().allowLocalization; }
const std::vector<SoundManagerPtr>& SorbeluneSoundsEngine::sounds() { return state().sounds; }

size_t SorbeluneSoundsEngine::pendingCallbackCount() {
    State& s = state();
    // Callbacks of sounds that have died are dropped first and do not count. One running load with
    // all three callbacks counts as 3.
    s.completeCallbacks.prune();
    s.progressCallbacks.prune();
    return s.completeCallbacks.entries.size() + s.progressCallbacks.entries.size() + s.errorCallbacks.size();
}

// The three checks test the same flag and differ in the message and the location they log.
void SorbeluneSoundsEngine::checkA(platform::StringView locationClass) {
    if (!state().initialized) logger()->exception(NOT_INITIALIZED_A, locationClass);
}

void SorbeluneSoundsEngine::checkB() {
    if (!state().initialized) logger()->exception(NOT_INITIALIZED_B, u"PimoraSoundEngine");
}

void SorbeluneSoundsEngine::checkC() {
    if (!state().initialized) logger()->exception(NOT_INITIALIZED_C, u"SorbeluneSoundEngine");
}

void SorbeluneSoundsEngine::init(double masterVolume, bool allowLocalization) {
    State& s = state();
    // A second call changes nothing, not even the volume: init(0.95) followed by init(0.5) leaves
    // 0.95.
    if (s.initialized) {
        logger()->debug(u"already initialized \tSoundsEngine. cant initialize it twice!", u"");
        return;
    }
    s.allowLocalization = allowLocalization;
    s.masterFade = std::make_unique<MasterFade>();
    s.initialized = true;
    s.masterVolume = clamp01(masterVolume);
    s.sounds.clear();
    s.byId.clear();
    s.byUrl.clear();
    s.bySound.entries.clear();
    s.byChannel.clear();
}

// --- filing

void SorbeluneSoundsEngine::file(const SoundManagerPtr& sound, const String& channelName) {
    State& s = state();
    // Filing the same manager again adds no second entry here or in its channel.
    if (std::find(s.sounds.begin(), s.sounds.end(), sound) == s.sounds.end()) s.sounds.push_back(sound);
    if (!channelName.empty()) {
        auto& channel = s.byChannel[channelName];
        if (std::find(channel.begin(), channel.end(), sound) == channel.end()) channel.push_back(sound);
    }
    // The keys are read from the manager at this moment, so its URL, sound and id must be set
    // before filing. A manager with a known id takes that id over; the earlier one stays in the
    // list and under its own URL.
    if (sound->url()) s.byUrl[*sound->url()] = sound;
    if (sound->sound()) s.bySound.set(sound->sound(), sound);
    if (sound->id()) s.byId[*sound->id()] = sound;
}

// Searches by manager, not by key: a key may meanwhile belong to a newer manager, whose entry has
// to stay.
void SorbeluneSoundsEngine::unfile(const SoundManagerPtr& sound) {
    State& s = state();
    s.sounds.erase(std::remove(s.sounds.begin(), s.sounds.end(), sound), s.sounds.end());
    auto dropFrom = [&](std::map<String, SoundManagerPtr>& m) {
        for (auto it = m.begin(); it != m.end();) it = it->second == sound ? m.erase(it) : std::next(it);
    };
    dropFrom(s.byId);
    dropFrom(s.byUrl);
    for (auto it = s.bySound.entries.begin(); it != s.bySound.entries.end();)
        it = it->second.value == sound ? s.bySound.entries.erase(it) : std::next(it);
    for (auto it = s.byChannel.begin(); it != s.byChannel.end();) {
        auto& members = it->second;
        members.erase(std::remove(members.begin(), members.end(), sound), members.end());
        // A channel without members is dropped, so the map holds no empty channels after a
        // removal.
        it = members.empty() ? s.byChannel.erase(it) : std::next(it);
    }
}

// Returns the URL unchanged unless localization was allowed at init, the locale manager is enabled
// and it knows an alternative.
String SorbeluneSoundsEngine::localized(const String& url) {
    if (!state().allowLocalization) return url;
    LocaleManager& locale = LocaleManager::Instance();
    if (!locale.enable()) return url;
    const std::optional<String> alt = locale.getAlternativeString(url);
    return alt ? *alt : url;
}

// --- loading

void SorbeluneSoundsEngine::loadSound(const String& url, const std::optional<String>& id, int32_t buffer,
                                      Callback onComplete, Callback onError, ProgressCallback onProgress,
                                      const String& channelName) {
    checkA();
    State& s = state();
    const String theId = id ? *id : url;
    // The same id with the same URL starts no second load and reports completion at once, inside
    // this call. The same id with another URL only brings a warning; the new sound is loaded and
    // takes the id over.
    if (auto it = s.byId.find(theId); it != s.byId.end()) {
        if (it->second->url() && *it->second->url() == url) {
            if (onComplete) onComplete();
            return;
        }
        logger()->warn(u"SoundEngine has already a sound with id '" + platform::urlWithoutQuery(theId) + u"'",
                       u"PimoraSoundEngine");
    }
    SoundManagerPtr manager = SoundManager::create(nullptr, theId);
    const String theUrl = localized(url);
    manager->setUrl(theUrl);

    auto sound = platform::Sound::create();
    // The listeners live on the sound, so capturing it strongly would form a cycle that never
    // frees it. The raw address is used only as a lookup key and is never dereferenced; the
    // manager is held weakly for a like reason.
    const platform::Sound* key = sound.get();
    std::weak_ptr<SoundManager> weakManager = manager;
    sound->addEventListener(platform::IOErrorEvent::IO_ERROR, [key, weakManager](platform::Event& e) {
        const auto* error = dynamic_cast<const platform::IOErrorEvent*>(&e);
        onLoadError(key, weakManager, error ? error->text : String());
    });
    sound->addEventListener(platform::EventType::COMPLETE,
                            [key, weakManager](platform::Event&) { onLoadComplete(key, weakManager); });
    // The callbacks are stored before load starts, so an event finds them in place.
    if (onComplete) s.completeCallbacks.set(sound, std::move(onComplete));
    if (onProgress) {
        s.progressCallbacks.set(sound, std::move(onProgress));
        sound->addEventListener(platform::ProgressEvent::PROGRESS, [key](platform::Event& e) {
            const auto* progress = dynamic_cast<const platform::ProgressEvent*>(&e);
            ProgressCallback* callback = state().progressCallbacks.find(key);
            if (!progress || !callback || !*callback) return;
            // Copied because the callback may remove this sound, which would erase the stored
            // function while it runs.
            const ProgressCallback call = *callback;
            call(progress->bytesLoaded / progress->bytesTotal);
        });
    }
    // onLoadError looks the callback up by the manager's URL, so the key must be the localized
    // URL, not the one passed in.
    if (onError) s.errorCallbacks[theUrl] = std::move(onError);
    try {
        sound->load(platform::URLRequest(theUrl), platform::SoundLoaderContext(buffer, false));
    } catch (const platform::Error& err) {
        // A request the platform refuses at once fails like a download: later, through the
        // same path, so that callers and batches hear of it.
        const String text = err.toString();
        // Capturing the sound keeps its address from being reused before the call runs. The delay
        // also lets the lines below file the manager, without which the weak pointer would be
        // empty and the error callback could not be found.
        platform::Runtime::instance().post([key, weakManager, sound, text] { onLoadError(key, weakManager, text); });
    }
    // Must come before file, which indexes the manager by its platform sound.
    manager->setSound(sound);
    file(manager, channelName);
}

// Without a URL the error callback stays stored.
void SorbeluneSoundsEngine::forgetCallbacks(const platform::Sound* sound, const std::optional<String>& url) {
    State& s = state();
    s.completeCallbacks.erase(sound);
    s.progressCallbacks.erase(sound);
    if (url) s.errorCallbacks.erase(*url);
}

void SorbeluneSoundsEngine::onLoadComplete(const platform::Sound* sound, const std::weak_ptr<SoundManager>& manager) {
    State& s = state();
    Callback callback;
    if (Callback* c = s.completeCallbacks.find(sound)) callback = *c;
    const auto m = manager.lock();
    // The callback is copied, its entries are dropped and only then is it called. It may start
    // another load at once, as a batch does, and dropping entries afterwards could erase what that
    // load has just stored.
    forgetCallbacks(sound, m ? m->url() : std::nullopt);
    if (callback) callback();
}

void SorbeluneSoundsEngine::onLoadError(const platform::Sound* sound, const std::weak_ptr<SoundManager>& manager,
                                        const String& errorText) {
    State& s = state();
    // If the manager is gone, the log shows "null" for id and URL, and no error callback is
    // called, since the URL is needed to find it.
    const auto m = manager.lock();
    const String id = m && m->id() ? *m->id() : String(u"null");
    const std::optional<String> url = m ? m->url() : std::nullopt;
    // Log lines never carry a query (it may hold a key): ids default to the URL.
    const String text = u"Failed to load sound '" + platform::urlWithoutQuery(id) + u"' with url '" +
                        (url ? platform::urlWithoutQuery(*url) : String(u"null")) + u"'" + errorText;
    logger()->fatal(text, u"SorbeluneSoundEngine");
    platform::Trace::trace(text);
    Callback callback;
    if (url) {
        if (auto it = s.errorCallbacks.find(*url); it != s.errorCallbacks.end()) callback = it->second;
    }
    // Before the call, for the same reason as in onLoadComplete: the callback may load the same
    // URL again and store a new error callback under it.
    forgetCallbacks(sound, url);
    if (callback) callback();
}

// Here the URL is a name for the index and nothing is fetched. Decoding happens within the call,
// so there are no callbacks; an error thrown by it leaves before file, and nothing is filed.
void SorbeluneSoundsEngine::loadSoundBytes(const String& url, const std::optional<String>& id,
                                           const std::vector<uint8_t>& bytes, const String& channelName) {
    checkA();
    State& s = state();
    const String theId = id ? *id : url;
    if (auto it = s.byId.find(theId); it != s.byId.end()) {
        if (it->second->url() && *it->second->url() == url) return;
        logger()->warn(u"PimoraSoundEngine.SoundEngine has already a sound with id '" + platform::urlWithoutQuery(theId) + u"'",
                       u"SorbeluneSoundEngine");
    }
    SoundManagerPtr manager = SoundManager::create(nullptr, theId);
    manager->setUrl(localized(url));
    auto sound = platform::Sound::create();
    sound->loadCompressedDataFromByteArray(bytes);
    manager->setSound(sound);
    file(manager, channelName);
}

namespace {

// Owned by the callbacks of the load in progress, so it lives as long as the batch runs.
struct Batch {
    std::vector<SoundDesc> sounds;
    SorbeluneSoundsEngine::Callback onComplete;
    size_t next = 0;
};

// Starts at most one download and returns; that download's callback comes back here for the rest.
// With a URL, a bytes and a URL entry, the first call starts entry 0, its end decodes entry 1 and
// starts entry 2, and the end of that finds next at 3 and completes the batch.
void loadNext(const std::shared_ptr<Batch>& batch) {
    while (batch->next < batch->sounds.size()) {
        // next moves on before the load, because loadSound may call goOn at once for a sound
        // already filed, and the nested call must begin with the following entry.
        const SoundDesc& desc = batch->sounds[batch->next++];
        const String url = desc.url();
        if (!desc.bytes) {
            // Success and failure both lead to the next entry.
            auto goOn = [batch] { loadNext(batch); };
            SorbeluneSoundsEngine::loadSound(url, desc.id, desc.buffer, goOn, goOn);
            return;
        }
        // Undecodable bytes count as a failed entry: the batch goes on.
        try {
            SorbeluneSoundsEngine::loadSoundBytes(url, desc.id, *desc.bytes);
        } catch (const platform::ArgumentError& err) {
            logger()->fatal(u"Failed to decode sound '" + platform::urlWithoutQuery(desc.id.value_or(url)) +
                                u"' with url '" + platform::urlWithoutQuery(url) + u"'" + err.toString(),
                            u"SorbeluneSoundEngine");
        }
    }
    if (batch->onComplete) {
        const auto call = batch->onComplete;
        // Cleared before the call, so the batch reports completion at most once even if loadNext
        // is entered again.
        batch->onComplete = nullptr;
        call();
    }
}

}  // namespace

void SorbeluneSoundsEngine::loadBatch(const std::vector<SoundDesc>& sounds, Callback onComplete, Callback) {
    // An empty batch completes at once and needs no init; otherwise the loads themselves do the
    // check.
    if (sounds.empty()) {
        if (onComplete) onComplete();
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->sounds = sounds;
    batch->onComplete = std::move(onComplete);
    loadNext(batch);
}

void SorbeluneSoundsEngine::registerSound(const String& id, platform::SoundPtr sound, const String& channelName) {
    checkC();
    State& s = state();
    // Stricter than loading, where a known id only brings a warning.
    if (s.byId.count(id))
        logger()->exception(u"SorbeluneSoundEngine has already a sound with id '" + id + u"'", u"SorbeluneSoundEngine");
    file(SoundManager::create(std::move(sound), id), channelName);
}

SoundManagerPtr SorbeluneSoundsEngine::getSound(const String& id) {
    checkB();
    State& s = state();
    // Ids win over URLs. If "a.mp3" is loaded without an id and localized to "b.mp3", its id is
    // "a.mp3" and its URL "b.mp3", so either name finds it.
    if (auto it = s.byId.find(id); it != s.byId.end()) return it->second;
    if (auto it = s.byUrl.find(id); it != s.byUrl.end()) return it->second;
    logger()->fatal(u"Sound with id '" + id + u"' does not exist.", u"PimoraSoundManager");
    return nullptr;
}

// --- playing

bool SorbeluneSoundsEngine::play(const String& id, double volume, double startTime, int32_t numLoops,
                                 bool allowPolyphony) {
    // Checked here before getSound does its own check, so the message logged first is this one.
    checkA();
    const SoundManagerPtr sound = getSound(id);
    if (!sound) return false;
    sound->play(volume, startTime, numLoops, allowPolyphony);
    return true;
}

bool SorbeluneSoundsEngine::pause(const String& id) {
    checkA();
    const SoundManagerPtr sound = getSound(id);
    if (!sound) return false;
    sound->pause();
    return true;
}

bool SorbeluneSoundsEngine::stop(const String& id) {
    checkA();
    const SoundManagerPtr sound = getSound(id);
    if (!sound) return false;
    sound->stop();
    return true;
}

bool SorbeluneSoundsEngine::pauseChannel(const String& channelName) {
    checkA();
    State& s = state();
    if (auto it = s.byChannel.find(channelName); it != s.byChannel.end()) {
        // Walks a copy: a call into a sound may lead back to the engine and change the channel,
        // which would break the iteration. The copy also keeps the managers alive meanwhile.
        const auto members = it->second;
        for (const auto& sound : members) sound->pause();
    }
    return true;
}

// A sound whose resume reports false is started with play's defaults if playIfNotPaused is set,
// otherwise left as it is. An unknown channel is no error.
bool SorbeluneSoundsEngine::resumeChannel(const String& channelName, bool playIfNotPaused) {
    checkA();
    State& s = state();
    if (auto it = s.byChannel.find(channelName); it != s.byChannel.end()) {
        const auto members = it->second;
        for (const auto& sound : members)
            if (!sound->resume() && playIfNotPaused) sound->play();
    }
    return true;
}

void SorbeluneSoundsEngine::pauseAll() {
    checkB();
    const auto all = state().sounds;
    for (const auto& sound : all) sound->pause();
}

void SorbeluneSoundsEngine::resumeAll() {
    checkB();
    const auto all = state().sounds;
    for (const auto& sound : all) sound->resume();
}

// Has no init check and simply walks whatever is filed.
void SorbeluneSoundsEngine::stopAll() {
    const auto all = state().sounds;
    for (const auto& sound : all) sound->stop();
}

// --- volume

double SorbeluneSoundsEngine::masterVolume() {
    checkA(u"SorbeluneSoundEngine");
    return state().masterVolume;
}

void SorbeluneSoundsEngine::setMasterVolume(double value) {
    checkA();
    State& s = state();
    s.masterVolume = clamp01(value);
    const auto all = s.sounds;
    // Setting each sound's volume to its present value makes it take in the new master volume, so
    // masterVolume has to be stored before this loop.
    for (const auto& sound : all) sound->setVolume(sound->volume());
}

// Before init this does nothing and logs nothing. The target is passed on without being clamped
// here.
void SorbeluneSoundsEngine::fadeMasterTo(double targetVolume, double duration) {
    State& s = state();
    if (!s.initialized) return;
    // After destroy the engine still works, so a fade asked for then gets a fresh fader.
    if (!s.masterFade) s.masterFade = std::make_unique<MasterFade>();
    s.masterFade->fadeTo(targetVolume, duration);
}

void SorbeluneSoundsEngine::setMute(bool value) {
    State& s = state();
    // Repeating the current value does not reach the sounds.
    if (value == s.mute) return;
    s.mute = value;
    const auto all = s.sounds;
    for (const auto& sound : all) sound->setMute(value);
}

// --- removing

void SorbeluneSoundsEngine::removeSound(const String& id) {
    checkC();
    State& s = state();
    if (!s.byId.count(id)) return;
    // Collected first because unfile edits s.sounds, which must not change while it is being
    // walked. Several managers can match, when an id was loaded again with another URL.
    std::vector<SoundManagerPtr> matching;
    for (const auto& sound : s.sounds)
        if (sound->id() && *sound->id() == id) matching.push_back(sound);
    for (const auto& sound : matching) {
        // Done while the manager still gives its sound, which is the key of the stored callbacks;
        // a late event then finds no complete or progress callback.
        if (sound->sound()) forgetCallbacks(sound->sound().get(), std::nullopt);
        sound->destroy();
        unfile(sound);
    }
    // Covers an entry whose manager no longer reports this id and so was not matched above.
    s.byId.erase(id);
}

// Empties the indexes but keeps the engine initialized, with its volume, mute flag and fader as
// they were.
void SorbeluneSoundsEngine::removeAll() {
    checkC();
    State& s = state();
    const auto all = s.sounds;
    for (const auto& sound : all) {
        if (sound->sound()) forgetCallbacks(sound->sound().get(), std::nullopt);
        sound->destroy();
    }
    s.sounds.clear();
    s.byId.clear();
    s.byUrl.clear();
    s.bySound.entries.clear();
    s.byChannel.clear();
}

// Unlike removeAll it also drops the fader and all stored callbacks, and it needs no init. The
// initialized flag stays set, so later loads pass their checks.
void SorbeluneSoundsEngine::destroy() {
    State& s = state();
    if (s.masterFade) {
        s.masterFade->destroy();
        s.masterFade.reset();
    }
    // Cleared before the sounds are destroyed, so an event raised meanwhile finds no callback to
    // run.
    s.completeCallbacks.entries.clear();
    s.progressCallbacks.entries.clear();
    s.errorCallbacks.clear();
    const auto all = s.sounds;
    for (const auto& sound : all) sound->destroy();
    s.sounds.clear();
    s.byId.clear();
    s.byUrl.clear();
    s.bySound.entries.clear();
    s.byChannel.clear();
}

}  // namespace pimora
