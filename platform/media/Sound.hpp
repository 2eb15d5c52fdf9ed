#pragma once
// A sound: loaded from a URL or a file through the platform's transports (binary; a stream is
// emulated by downloading the whole file, then decoding it), decoded from compressed bytes in
// memory (MP3, OGG Vorbis, WAV; see AudioDecoder), or made from decoded samples. Events of a
// load, always after load() returned: "open", "progress", then "complete" once the data is
// decoded (length known), or "ioError" (undecodable data included). A load in flight
// keeps the sound alive until it ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/media/PcmBuffer.hpp"
#include "platform/media/SoundChannel.hpp"
#include "platform/media/SoundLoaderContext.hpp"
#include "platform/media/SoundTransform.hpp"
#include "platform/net/ByteDownload.hpp"
#include "platform/net/URLRequest.hpp"

namespace platform {


class Sound : public EventDispatcher {
public:
    Sound() = default;
    ~Sound() override;
    static std::shared_ptr<Sound> create() { return std::make_shared<Sound>(); }
    // Made and loading at once.
    static std::shared_ptr<Sound> create(const URLRequest& request, const SoundLoaderContext& context = SoundLoaderContext());
    // A sound over samples already decoded.
    static std::shared_ptr<Sound> fromPcm(std::shared_ptr<const PcmBuffer> pcm);

    // Starts a download. The sound must be shared-owned. IOError when it already has data
    // or a load in flight; what URLLoader::load throws for a request that cannot be sent.
    void load(const URLRequest& request, const SoundLoaderContext& context = SoundLoaderContext());
    // Decodes the first bytesLength bytes at once. ArgumentError when they hold no sound this
    // platform decodes; IOError as load().
    void loadCompressedDataFromByteArray(const std::vector<uint8_t>& bytes, size_t bytesLength = SIZE_MAX);
    // Cancels the download in flight: no more events, waiting channels stop. IOError when
    // no download is open.
    void close();

    // A new channel playing from startTime (ms) for max(loops, 1) play-throughs (0 and 1 both
    // play once; each repeat starts again at startTime). Null when all 32 channels are taken or
    // when the sound has no data and none is coming. While the download runs the channel waits
    // and starts once the data is decoded.
    SoundChannelPtr play(double startTime = 0, int loops = 0,
                         const std::optional<SoundTransform>& transform = std::nullopt);

    // Ms of sound decoded (0 until then).
    double length() const { return m_pcm ? m_pcm->lengthMs() : 0; }
    double bytesLoaded() const { return m_bytesLoaded; }
    double bytesTotal() const { return m_bytesTotal; }
    // Playback waits for data: a download is open.
    bool isBuffering() const { return m_loading; }
    // A download is open (close() would end it).
    bool loading() const { return m_loading; }
    const String& url() const { return m_url; }
    const SoundLoaderContext& context() const { return m_context; }
    const std::shared_ptr<const PcmBuffer>& pcm() const { return m_pcm; }

private:
    void finish(std::vector<uint8_t> bytes, uint64_t generation);
    void fail(const String& text, int errorID, uint64_t generation);
    void stopWaiting();
    void checkFresh() const;

    std::shared_ptr<const PcmBuffer> m_pcm;
    ByteDownload m_download;
    std::vector<std::weak_ptr<SoundChannel>> m_waiting;  // channels played before the data came
    SoundLoaderContext m_context;
    String m_url;
    double m_bytesLoaded = 0;
    double m_bytesTotal = 0;
    uint64_t m_generation = 0;  // events of a closed load are dropped
    bool m_loading = false;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace platform
