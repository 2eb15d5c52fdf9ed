#pragma once
// A stream of video (and its sound) over a NetConnection in local mode, shown by the Video
// objects it is attached to. play(url) downloads the file through the platform's transports
// (files, "file:" URLs, HTTP, the scripted transport of tests), then decodes it with FFmpeg
// (VideoDecoder, AudioDecoder). Its time follows the runtime's clock (virtual in tests); the
// picture moves on once a display frame, the sound plays on a SoundChannel under the stream's
// soundTransform.
//
// Every report comes after the call that caused it, as a "netStatus" event (NetStatusEvent):
//   play: "NetStream.Play.Start", then the client's onMetaData(info) with duration (s), width,
//         height, framerate, videocodecid, hasVideo, hasAudio, then "NetStream.Buffer.Full";
//         at the end "NetStream.Play.Stop" and "NetStream.Buffer.Empty";
//         a failed download "NetStream.Play.StreamNotFound" (error), bytes that are no media
//         "NetStream.Play.FileStructureInvalid" (error), media with no track this platform
//         plays "NetStream.Play.NoSupportedTrackFound" (error);
//   pause / resume: "NetStream.Pause.Notify" / "NetStream.Unpause.Notify";
//   seek: "NetStream.Seek.Notify"; a time past the end "NetStream.Seek.InvalidTime" (error,
//         details: the last valid time); nothing to seek in "NetStream.Seek.Failed" (error).
// A client callback that is missing, or that throws, raises "asyncError" instead.
// onPlayStatus is never called: the end is the "NetStream.Play.Stop" status.
#include <memory>

#include "platform/core/Value.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/media/MediaInput.hpp"
#include "platform/media/NetConnection.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundTransform.hpp"
#include "platform/media/VideoDecoder.hpp"
#include "platform/net/ByteDownload.hpp"

namespace platform {

class Video;

class NetStream : public EventDispatcher {
public:
    static constexpr double kDefaultBufferTime = 0.1;

    // ArgumentError unless the connection is connected.
    explicit NetStream(std::shared_ptr<NetConnection> connection);
    ~NetStream() override;
    static std::shared_ptr<NetStream> create(std::shared_ptr<NetConnection> connection) {
        return std::make_shared<NetStream>(std::move(connection));
    }

    // The object whose function members receive the callbacks (onMetaData). TypeError
    // for null or undefined.
    const Value& client() const { return m_client; }
    void setClient(Value client);

    // Plays a file or URL, closing what played before. The stream must be shared-owned.
    // Throws what URLLoader::load throws for a location that cannot be asked for.
    void play(const String& url);
    void pause();
    void resume();
    void togglePause();
    // To a time in seconds (below 0 counts as 0). After the end this plays on from there.
    void seek(double offset);
    // Stops and forgets the media: time 0, no more reports of it. Videos keep its last frame.
    void close();

    // Seconds into the media.
    double time() const;
    double bufferTime() const { return m_bufferTime; }
    void setBufferTime(double seconds) { m_bufferTime = seconds; }
    // Seconds of media ready ahead of the time (the whole file is in memory once playing).
    double bufferLength() const;
    double bytesLoaded() const { return m_bytesLoaded; }
    double bytesTotal() const { return m_bytesTotal; }
    const SoundTransform& soundTransform() const { return m_transform; }
    void setSoundTransform(const SoundTransform& transform);

    // Seconds of the media playing (0 before it has opened).
    double duration() const { return m_duration; }
    bool paused() const { return m_paused; }
    // Playing or ended, and not closed since.
    bool opened() const { return m_state == State::Playing || m_state == State::Ended; }
    int videoWidth() const { return m_decoder ? m_decoder->width() : 0; }
    int videoHeight() const { return m_decoder ? m_decoder->height() : 0; }
    // The picture at the time (null without video).
    const BitmapDataPtr& currentFrame() const { return m_frame; }
    const std::shared_ptr<NetConnection>& connection() const { return m_connectionRef; }
    // The channel of the sound track while it sounds, else null.
    SoundChannelPtr audioChannel() const { return m_audioChannel && m_audioChannel->active() ? m_audioChannel : nullptr; }

private:
    friend class NetConnection;
    friend class Video;
    enum class State { Idle, Loading, Playing, Ended };

    void addView(Video* video);
    void removeView(Video* video);
    void notifyViews();
    void opened(MediaBytes bytes, uint64_t generation);
    void fail(StringView code, uint64_t generation);
    void postStatus(StringView code, StringView level, Value details = Value());
    void postClientCall(StringView name, Value argument);
    void callClient(const String& name, const Value& argument);
    Value metadata() const;
    void tick();
    void showFrameAt(double seconds);
    void startAudio();
    void stopAudio();
    void startTicking();
    void stopTicking();

    std::shared_ptr<NetConnection> m_connectionRef;
    Value m_client;
    String m_url;
    State m_state = State::Idle;
    bool m_paused = false;
    double m_base = 0;      // media time at m_anchor
    double m_anchor = 0;    // clock ms when the media was at m_base
    double m_duration = 0;
    double m_bufferTime = kDefaultBufferTime;
    double m_bytesLoaded = 0;
    double m_bytesTotal = 0;
    uint64_t m_generation = 0;  // reports of a closed or replaced play are dropped
    ByteDownload m_download;
    std::unique_ptr<VideoDecoder> m_decoder;
    BitmapDataPtr m_frame;
    SoundPtr m_audio;
    SoundChannelPtr m_audioChannel;
    SoundTransform m_transform;
    std::vector<Video*> m_views;
    // Hears the runtime's frames while the media plays.
    EventDispatcher m_ticker;
    uint64_t m_tickToken = 0;
};

using NetStreamPtr = std::shared_ptr<NetStream>;

}  // namespace platform
