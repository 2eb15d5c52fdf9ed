/*
 * Gets decoded samples into a sound, from a download, from bytes in memory or ready made, and
 * starts channels over them. A download runs through load() and then finish() or fail(); finish()
 * decodes the whole file and begins the channels that play() queued meanwhile. A generation number
 * ties each ending to the load that asked for it, so an ending that comes after close() is
 * ignored. Once set, the samples are not replaced, because checkFresh() refuses another load.
 */
#include "platform/media/Sound.hpp"

#include "platform/core/Error.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/media/AudioDecoder.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::create(const URLRequest& request, const SoundLoaderContext& context) {
    auto sound = create();
    sound->load(request, context);
    return sound;
}

std::shared_ptr<Sound> Sound::fromPcm(std::shared_ptr<const PcmBuffer> pcm) {
    auto sound = create();
    sound->m_pcm = std::move(pcm);
    return sound;
}

void Sound::checkFresh() const {
    if (m_pcm || m_loading)
        throw IOError(u"The sound already has data or a download under way.");
}

void Sound::load(const URLRequest& request, const SoundLoaderContext& context) {
    checkFresh();
    auto self = sharedAs<Sound>();
    // The two ending handlers carry this number. If it is 1 and close() moves the member on to 2,
    // finish(..., 1) returns at once.
    const uint64_t gen = ++m_generation;
    m_context = context;
    m_url = request.url;
    m_bytesLoaded = m_bytesTotal = 0;
    ByteDownload::Handlers h;
    h.progress = [this](double loaded, double total) {
        m_bytesLoaded = loaded;
        m_bytesTotal = total;
    };
    // Only these two types pass through, as clones sent from this sound; endings are reported by
    // finish() and fail() instead.
    h.relay = [this](Event& e) {
        if (e.type() == EventType::OPEN || e.type() == ProgressEvent::PROGRESS) dispatchEvent(e.clone());
    };
    h.complete = [this, gen](std::vector<uint8_t> bytes) { finish(std::move(bytes), gen); };
    // A sound reports every failed load as an I/O error, a refused one included.
    h.failed = [this, gen](Event& e) {
        auto* err = dynamic_cast<ErrorEvent*>(&e);
        fail(err ? err->text : String(), err ? err->errorID : 0, gen);
    };
    m_download.start(request, self, std::move(h));
    // Set after start() has returned, so a request that throws leaves the sound fresh for another
    // load().
    m_loading = true;
}

void Sound::finish(std::vector<uint8_t> bytes, uint64_t generation) {
    if (generation != m_generation) return;
    auto data = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    m_loading = false;
    m_bytesLoaded = static_cast<double>(data->size());
    // A total that was missing or too small is raised to what arrived: 0 announced and 5000
    // received reads as 5000 of 5000.
    if (m_bytesTotal < m_bytesLoaded) m_bytesTotal = m_bytesLoaded;
    String why;
    auto pcm = AudioDecoder::decode(data, &why);
    const String url = urlWithoutQuery(m_url);
    if (!pcm) {
        Runtime::instance().log(u"[Sound] cannot decode " + url + u": " + why);
        // The generation is still current here, so fail() accepts it and also stops the waiting
        // channels.
        fail(u"The download failed: " + url, 0, generation);
        return;
    }
    m_pcm = std::move(pcm);
    // The list is emptied before any channel runs. Channels that are gone fail the lock, and one
    // stopped while waiting ignores begin().
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto channel = w.lock()) channel->begin(m_pcm);
    // Sent last, so listeners find the length known and the waiting channels started.
    dispatch<Event>(String(EventType::COMPLETE));
}

void Sound::fail(const String& text, int errorID, uint64_t generation) {
    if (generation != m_generation) return;
    m_loading = false;
    stopWaiting();
    dispatch<IOErrorEvent>(String(IOErrorEvent::IO_ERROR), false, false, text, errorID);
}

void Sound::loadCompressedDataFromByteArray(const std::vector<uint8_t>& bytes, size_t bytesLength) {
    checkFresh();
    // The default SIZE_MAX shrinks to the whole vector; asking for 100 of 60 bytes decodes 60.
    const size_t n = std::min(bytesLength, bytes.size());
    auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
    String why;
    auto pcm = AudioDecoder::decode(data, &why);
    if (!pcm) throw ArgumentError(u"The bytes hold no sound that can be decoded (" + why + u").");
    m_pcm = std::move(pcm);
    m_bytesLoaded = m_bytesTotal = static_cast<double>(n);
}

void Sound::close() {
    if (!m_loading) throw IOError(u"The sound has no download to close.");
    // Advanced before the download is closed, so an ending delivered from now on no longer
    // matches.
    ++m_generation;
    m_loading = false;
    m_download.close();
    stopWaiting();
}

void Sound::stopWaiting() {
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto channel = w.lock()) channel->stop();
}

SoundChannelPtr Sound::play(double startTime, int loops, const std::optional<SoundTransform>& transform) {
    if (!m_pcm && !m_loading) return nullptr;
    if (!SoundMixer::hasRoom()) return nullptr;
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, startTime, loops,
                                                  transform.value_or(SoundTransform()));
    // From here the mixer owns the channel, waiting or playing, so m_waiting needs only a weak
    // reference.
    SoundMixer::adopt(channel);
    if (m_pcm)
        channel->begin(m_pcm);
    else
        m_waiting.push_back(channel);
    return channel;
}

}  // namespace platform
