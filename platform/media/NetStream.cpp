/*
 * Downloads a whole file, opens its picture and sound, and plays both against the runtime's clock.
 * play() starts the download, whose completion reaches opened(); from there a frame listener calls
 * tick(), which draws the current picture and detects the end. The position is not counted up but
 * computed by time() from m_base and m_anchor, so pause, resume and seek work by resetting that
 * pair. close() raises m_generation, and download results and posted reports that carry an older
 * number are dropped.
 */
#include "platform/media/NetStream.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/events/AsyncErrorEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/media/AudioDecoder.hpp"
#include "platform/media/NetStatusEvent.hpp"
#include "platform/media/Video.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

double clockNow() { return Runtime::instance().clock().nowMs(); }

Value statusInfo(StringView code, StringView level) {
    return Value::object({{u"code", Value(String(code))}, {u"level", Value(String(level))}});
}

}  // namespace

// A throw here means the destructor never runs, so the destructor can use m_connectionRef without
// a null check.
NetStream::NetStream(std::shared_ptr<NetConnection> connection) : m_connectionRef(std::move(connection)) {
    if (!m_connectionRef || !m_connectionRef->connected())
        throw ArgumentError(u"A stream needs a connected NetConnection.");
    m_connectionRef->attach(this);
}

NetStream::~NetStream() {
    stopAudio();
    // The connection keeps only a raw pointer, so the stream must leave its list before it is
    // gone.
    m_connectionRef->detach(this);
}

void NetStream::setClient(Value client) {
    if (client.isNullish()) throw TypeError(u"A stream's client must be an object, not null or undefined.");
    m_client = std::move(client);
}

// --- reports

void NetStream::postStatus(StringView code, StringView level, Value details) {
    Value info = statusInfo(code, level);
    if (!details.isUndefined()) info.set(u"details", details);
    std::weak_ptr<NetStream> weak = sharedAs<NetStream>();
    // The generation is taken now and compared when the post runs, so a close() or new play() in
    // between silences the report. The weak pointer likewise drops it if the stream has been
    // destroyed.
    const uint64_t gen = m_generation;
    Runtime::instance().post([weak, gen, info] {
        auto self = weak.lock();
        if (!self || self->m_generation != gen) return;
        self->dispatchEvent(std::make_shared<NetStatusEvent>(String(NetStatusEvent::NET_STATUS), false, false, info));
    });
}

void NetStream::postClientCall(StringView name, Value argument) {
    std::weak_ptr<NetStream> weak = sharedAs<NetStream>();
    const uint64_t gen = m_generation;
    Runtime::instance().post([weak, gen, name = String(name), argument] {
        auto self = weak.lock();
        if (self && self->m_generation == gen) self->callClient(name, argument);
    });
}

// Calls the named member of the client with one argument. A client that is no object, a missing
// member and a member that is no function all end in the same asyncError event.
void NetStream::callClient(const String& name, const Value& argument) {
    const String text = u"The stream's client callback " + name + u" could not be called.";
    Value fn = m_client.isObject() ? m_client.get(name) : Value();
    if (!fn.isFunction()) {
        auto e = std::make_shared<AsyncErrorEvent>(String(AsyncErrorEvent::ASYNC_ERROR), false, false, text);
        dispatchEvent(e);
        return;
    }
    // The exception is carried out of the catch block, so listeners of asyncError run after its
    // handling has finished.
    std::exception_ptr thrown;
    try {
        fn.call({argument});
    } catch (...) {
        thrown = std::current_exception();
    }
    if (thrown) {
        auto e = std::make_shared<AsyncErrorEvent>(String(AsyncErrorEvent::ASYNC_ERROR), false, false,
                                                   text + u" " + describeException(thrown), thrown);
        dispatchEvent(e);
    }
}

// The picture's fields are set only when there is a video decoder; a sound-only file reports just
// duration, hasVideo and hasAudio.
Value NetStream::metadata() const {
    Value info = Value::object();
    info.set(u"duration", Value(m_duration));
    info.set(u"hasVideo", Value(m_decoder != nullptr));
    info.set(u"hasAudio", Value(m_audio != nullptr));
    if (m_decoder) {
        info.set(u"width", Value(m_decoder->width()));
        info.set(u"height", Value(m_decoder->height()));
        info.set(u"framerate", Value(m_decoder->frameRate()));
        info.set(u"videocodecid", Value(m_decoder->codecName()));
    }
    return info;
}

// --- playing

void NetStream::play(const String& url) {
    auto self = sharedAs<NetStream>();
    close();
    // Read after close(), which has just raised it; an earlier value would make this play's own
    // result look outdated.
    const uint64_t gen = m_generation;
    m_url = url;
    m_bytesLoaded = m_bytesTotal = 0;
    ByteDownload::Handlers h;
    h.progress = [this](double loaded, double total) {
        m_bytesLoaded = loaded;
        m_bytesTotal = total;
    };
    h.complete = [this, gen](std::vector<uint8_t> bytes) {
        opened(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), gen);
    };
    h.failed = [this, gen](Event&) { fail(u"NetStream.Play.StreamNotFound", gen); };
    m_download.start(URLRequest(url), self, std::move(h));
    // Set only once start() has returned, so a location that makes it throw leaves the stream
    // Idle.
    m_state = State::Loading;
}

void NetStream::fail(StringView code, uint64_t generation) {
    if (generation != m_generation) return;
    m_state = State::Idle;
    postStatus(code, u"error", Value(m_url));
}

void NetStream::opened(MediaBytes bytes, uint64_t generation) {
    if (generation != m_generation) return;
    m_bytesLoaded = static_cast<double>(bytes->size());
    // Progress may have given no total, or one too small; the total is never left below the bytes
    // received.
    if (m_bytesTotal < m_bytesLoaded) m_bytesTotal = m_bytesLoaded;
    String why;
    bool noVideo = false;
    m_decoder = VideoDecoder::open(bytes, &why, &noVideo);
    std::shared_ptr<const PcmBuffer> pcm;
    if (AudioDecoder::hasAudio(bytes)) pcm = AudioDecoder::decode(bytes);
    // One usable track is enough: the file fails only when neither a picture nor sound could be
    // opened.
    if (!m_decoder && !pcm) {
        Runtime::instance().log(u"[NetStream] cannot play: " + why);
        fail(noVideo ? u"NetStream.Play.NoSupportedTrackFound" : u"NetStream.Play.FileStructureInvalid", generation);
        return;
    }
    m_audio = pcm ? Sound::fromPcm(pcm) : nullptr;
    m_duration = m_decoder ? m_decoder->duration() : 0;
    // The longer track sets the end: 10 s of video with 10.5 s of sound plays for 10.5 s.
    if (pcm) m_duration = std::max(m_duration, pcm->lengthMs() / 1000.0);
    if (m_decoder) m_frame = std::make_shared<BitmapData>(m_decoder->width(), m_decoder->height(), false, 0xFF000000);
    // State, base and anchor must be set before startAudio(), which asks time() where the sound
    // should begin.
    m_state = State::Playing;
    m_paused = false;
    m_base = 0;
    m_anchor = clockNow();
    showFrameAt(0);
    startAudio();
    startTicking();
    postStatus(u"NetStream.Play.Start", u"status", Value(m_url));
    postClientCall(u"onMetaData", metadata());
    postStatus(u"NetStream.Buffer.Full", u"status");
}

double NetStream::time() const {
    switch (m_state) {
        case State::Idle:
        case State::Loading: return 0;
        case State::Ended: return m_duration;
        case State::Playing: break;
    }
    if (m_paused) return m_base;
    // With m_base 2 s and m_anchor 5000 ms, a clock at 6500 ms gives 3.5 s. The result stops at
    // the duration even if the next tick comes late.
    return std::min(m_base + (clockNow() - m_anchor) / 1000.0, m_duration);
}

double NetStream::bufferLength() const { return opened() ? std::max(m_duration - time(), 0.0) : 0; }

void NetStream::tick() {
    if (m_state != State::Playing || m_paused) return;
    const double t = time();
    // Drawn before the end check, so the tick that ends the media still shows the picture for its
    // final time.
    showFrameAt(t);
    if (t < m_duration) return;
    m_state = State::Ended;
    stopTicking();
    postStatus(u"NetStream.Play.Stop", u"status");
    postStatus(u"NetStream.Buffer.Empty", u"status");
}

void NetStream::showFrameAt(double seconds) {
    if (!m_decoder || !m_frame) return;
    if (m_decoder->showFrame(seconds, *m_frame)) notifyViews();
}

void NetStream::pause() {
    if (m_state != State::Playing || m_paused) return;
    // Must come before m_paused is set, because time() returns the old m_base once paused.
    m_base = time();
    m_paused = true;
    stopAudio();
    stopTicking();
    postStatus(u"NetStream.Pause.Notify", u"status");
}

void NetStream::resume() {
    if (m_state != State::Playing || !m_paused) return;
    m_paused = false;
    // A fresh anchor keeps the paused span out of the position; m_base still holds the time saved
    // by pause().
    m_anchor = clockNow();
    startAudio();
    startTicking();
    postStatus(u"NetStream.Unpause.Notify", u"status");
}

void NetStream::togglePause() {
    if (m_paused)
        resume();
    else
        pause();
}

void NetStream::seek(double offset) {
    if (!opened()) {
        postStatus(u"NetStream.Seek.Failed", u"error");
        return;
    }
    // NaN needs its own test since it compares false with everything. An offset equal to the
    // duration is accepted, and the next tick then ends the media if it is not paused.
    if (std::isnan(offset) || offset > m_duration) {
        postStatus(u"NetStream.Seek.InvalidTime", u"error", Value(m_duration));
        return;
    }
    offset = std::max(offset, 0.0);
    stopAudio();
    // Seeking back from the end makes the stream play again, whereas a paused stream stays paused
    // and only its picture moves.
    if (m_state == State::Ended) {
        m_state = State::Playing;
        m_paused = false;
    }
    m_base = offset;
    m_anchor = clockNow();
    showFrameAt(offset);
    if (!m_paused) {
        startAudio();
        startTicking();
    }
    postStatus(u"NetStream.Seek.Notify", u"status", Value(offset));
}

void NetStream::close() {
    // Raised first, so whatever the old play still delivers from here on is ignored.
    ++m_generation;
    m_download.close();
    stopAudio();
    stopTicking();
    m_state = State::Idle;
    m_paused = false;
    m_base = 0;
    m_duration = 0;
    m_decoder.reset();
    m_audio.reset();
    m_frame.reset();  // the videos keep the last one they showed
}

void NetStream::setSoundTransform(const SoundTransform& transform) {
    m_transform = transform;
    if (m_audioChannel) m_audioChannel->setSoundTransform(transform);
}

void NetStream::startAudio() {
    if (!m_audio) return;
    const double ms = time() * 1000;
    // Sound shorter than the video is already over at this position, so no channel is started.
    if (ms >= m_audio->length()) return;
    // Without a free channel the stream plays on silently.
    m_audioChannel = m_audio->play(ms, 0, m_transform);
}

void NetStream::stopAudio() {
    if (m_audioChannel) m_audioChannel->stop();
    m_audioChannel.reset();
}

void NetStream::startTicking() {
    // A nonzero token means the listener is in place; seek() during playback therefore adds no
    // second one.
    if (m_tickToken) return;
    std::weak_ptr<NetStream> weak = sharedAs<NetStream>();
    Listener l([weak](Event&) {
        if (auto self = weak.lock()) self->tick();
    });
    m_tickToken = l.token();
    m_ticker.addEventListener(EventType::ENTER_FRAME, l);
}

void NetStream::stopTicking() {
    if (!m_tickToken) return;
    m_ticker.removeEventListenerByToken(EventType::ENTER_FRAME, m_tickToken);
    m_tickToken = 0;
}

// --- views

void NetStream::addView(Video* video) {
    // A video is listed once however often it is added, so it hears of each new frame once.
    if (std::find(m_views.begin(), m_views.end(), video) == m_views.end()) m_views.push_back(video);
}

void NetStream::removeView(Video* video) { std::erase(m_views, video); }

void NetStream::notifyViews() {
    const auto views = m_views;
    for (Video* v : views) v->streamFrameChanged();
}

}  // namespace platform
