#include "platform/media/Sound.hpp"

#include "platform/core/Error.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/media/AudioDecoder.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

Sound::~Sound() {
    if (m_transfer) m_transfer->close();
}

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
        throw IOError(u"Error #2037: Functions called in incorrect sequence, or earlier call was unsuccessful.", 2037);
}

void Sound::load(const URLRequest& request, const SoundLoaderContext& context) {
    checkFresh();
    auto self = sharedAs<Sound>();
    const uint64_t gen = ++m_generation;
    m_context = context;
    m_url = request.url;
    m_bytesLoaded = m_bytesTotal = 0;
    auto transfer = URLLoader::create();
    transfer->dataFormat = URLLoaderDataFormat::BINARY;
    // Each listener holds the sound: a load in flight keeps it alive until it ends.
    transfer->addEventListener(EventType::OPEN, [self, gen](Event&) {
        if (self->m_generation == gen) self->dispatch<Event>(String(EventType::OPEN));
    });
    transfer->addEventListener(ProgressEvent::PROGRESS, [self, gen](Event& e) {
        if (self->m_generation != gen) return;
        if (auto* p = dynamic_cast<ProgressEvent*>(&e)) {
            self->m_bytesLoaded = p->bytesLoaded;
            self->m_bytesTotal = p->bytesTotal;
        }
        self->dispatchEvent(e.clone());
    });
    transfer->addEventListener(EventType::COMPLETE, [self, gen](Event&) { self->finish(gen); });
    // A sound reports every failed load as an I/O error, a refused one included.
    auto failed = [self, gen](Event& e) {
        auto* err = dynamic_cast<ErrorEvent*>(&e);
        self->fail(err ? err->text : String(), err ? err->errorID : 2032, gen);
    };
    transfer->addEventListener(IOErrorEvent::IO_ERROR, failed);
    transfer->addEventListener(u"securityError", failed);
    m_transfer = transfer;
    m_loading = true;
    try {
        transfer->load(request);
    } catch (...) {
        releaseTransfer();
        m_loading = false;
        throw;
    }
}

void Sound::finish(uint64_t generation) {
    if (generation != m_generation || !m_transfer) return;
    const auto* bytes = m_transfer->dataBytes();
    auto data = std::make_shared<const std::vector<uint8_t>>(bytes ? *bytes : std::vector<uint8_t>{});
    releaseTransfer();
    m_loading = false;
    m_bytesLoaded = static_cast<double>(data->size());
    if (m_bytesTotal < m_bytesLoaded) m_bytesTotal = m_bytesLoaded;
    String why;
    auto pcm = AudioDecoder::decode(data, &why);
    const String url = urlWithoutQuery(m_url);
    if (!pcm) {
        Runtime::instance().log(u"[Sound] cannot decode " + url + u": " + why);
        fail(u"Error #2032: Stream Error. URL: " + url, 2032, generation);
        return;
    }
    m_pcm = std::move(pcm);
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto channel = w.lock()) channel->begin(m_pcm);
    dispatch<Event>(String(EventType::COMPLETE));
}

void Sound::fail(const String& text, int errorID, uint64_t generation) {
    if (generation != m_generation) return;
    releaseTransfer();
    m_loading = false;
    stopWaiting();
    dispatch<IOErrorEvent>(String(IOErrorEvent::IO_ERROR), false, false, text, errorID);
}

void Sound::loadCompressedDataFromByteArray(const std::vector<uint8_t>& bytes, size_t bytesLength) {
    checkFresh();
    const size_t n = std::min(bytesLength, bytes.size());
    auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
    String why;
    auto pcm = AudioDecoder::decode(data, &why);
    if (!pcm) throw ArgumentError(u"The bytes hold no sound that can be decoded (" + why + u").");
    m_pcm = std::move(pcm);
    m_bytesLoaded = m_bytesTotal = static_cast<double>(n);
}

void Sound::close() {
    if (!m_loading) throw IOError(u"Error #2029: This URLStream object does not have a stream opened.", 2029);
    ++m_generation;
    m_loading = false;
    if (m_transfer) m_transfer->close();
    releaseTransfer();
    stopWaiting();
}

void Sound::stopWaiting() {
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto channel = w.lock()) channel->stop();
}

void Sound::releaseTransfer() {
    if (!m_transfer) return;
    // Dropped on the next turn: this may run inside the transfer's own dispatch.
    Runtime::instance().post([done = std::move(m_transfer)] {});
    m_transfer.reset();
}

SoundChannelPtr Sound::play(double startTime, int loops, const std::optional<SoundTransform>& transform) {
    if (!m_pcm && !m_loading) return nullptr;
    if (!SoundMixer::hasRoom()) return nullptr;
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, startTime, loops,
                                                  transform.value_or(SoundTransform()));
    SoundMixer::adopt(channel);
    if (m_pcm)
        channel->begin(m_pcm);
    else
        m_waiting.push_back(channel);
    return channel;
}

}  // namespace platform
