/*
 * Plays a video stream into a video object and copies its picture on display frames until m_stop
 * is set. Control runs from convert through the stream's status events to startGrab, after which
 * onGrab does the work on each ENTER_FRAME. Status events, the limits and a failed snapshot merely
 * raise m_stop; delivery happens in one place, onGrab, which tears the conversion down before it
 * hands over the frames.
 */
#include "pimora/guiModule/gui/animations/FLVConverter.hpp"

#include <cmath>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/AsyncErrorEvent.hpp"
#include "platform/media/NetStatusEvent.hpp"
#include "platform/media/SoundTransform.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

const platform::ClassInfo& FLVConverter::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.animations::FLVConverter");
    return info;
}

// The listeners were bound to this object, so they have to be removed before it goes.
FLVConverter::~FLVConverter() { stopStream(); }

void FLVConverter::stopStream() {
    stopGrab();
    if (!m_stream) return;
    // Listeners are removed before close, so a status raised by closing cannot set m_stop or start
    // grabbing again.
    m_stream->removeEventListener(platform::NetStatusEvent::NET_STATUS, platform::bind(this, &FLVConverter::onStatus));
    m_stream->removeEventListener(platform::AsyncErrorEvent::ASYNC_ERROR,
                                  platform::bind(this, &FLVConverter::onAsyncError));
    m_stream->close();
}

void FLVConverter::convert(const platform::String& address, std::function<void(Frames)> onComplete,
                           std::function<void(double)> onProgress, double scale) {
    // Has to come first: tearDown clears both callbacks and the frame list, so after the
    // assignments below it would wipe the new request.
    tearDown();
    m_onComplete = std::move(onComplete);
    m_onProgress = std::move(onProgress);
    m_scale = scale;
    m_connection = platform::NetConnection::create();
    m_connection->connect();
    m_stream = platform::NetStream::create(m_connection);
    m_video = platform::make<platform::Video>();
    // A finished conversion leaves m_stop true, which would make the first display frame deliver
    // at once. The NaN start time keeps the duration limit off until play starts.
    m_stop = false;
    m_playStartedMs = NAN;
    if (!m_frames) m_frames = std::make_shared<Frames>();
    m_frames->clear();
    m_stream->addEventListener(platform::NetStatusEvent::NET_STATUS, platform::bind(this, &FLVConverter::onStatus));
    m_stream->addEventListener(platform::AsyncErrorEvent::ASYNC_ERROR, platform::bind(this, &FLVConverter::onAsyncError));
    // The callback is handed to the stream, which this converter owns; a strong pointer in it
    // could keep the two alive through each other.
    std::weak_ptr<FLVConverter> weak = weak_from_this();
    platform::Value client = platform::Value::object();
    client.set(u"onMetaData", platform::Value::function([weak](const std::vector<platform::Value>& args) {
                   auto self = weak.lock();
                   if (self && !args.empty() && args[0].isObject()) self->m_duration = args[0].get(u"duration").toNumber();
                   return platform::Value();
               }));
    m_stream->setClient(client);
    m_video->attachNetStream(m_stream);
    m_stream->play(address);
}

void FLVConverter::onStatus(platform::NetStatusEvent& e) {
    const platform::String code = e.code();
    if (code == u"NetStream.Play.Start") {
        m_stream->setSoundTransform(platform::SoundTransform(0));
        m_playStartedMs = platform::Runtime::instance().getTimer();
        startGrab();
    } else if (code == u"NetStream.Play.Stop" || code == u"NetStream.Seek.InvalidTime") {
        m_stop = true;
    } else if (code == u"NetStream.Play.StreamNotFound" || code == u"NetStream.Play.FileStructureInvalid" ||
               code == u"NetStream.Play.NoSupportedTrackFound" || code == u"NetStream.Play.Failed") {
        // The stream will never play: the next display frame delivers what there is (nothing).
        m_stop = true;
        // If play never started, onGrab is not registered yet, and it is the only place that calls
        // onComplete.
        startGrab();
    }
}

void FLVConverter::onAsyncError(platform::AsyncErrorEvent& e) { platform::Trace::trace(u"asyncErrorHandler " + e.text); }

void FLVConverter::startGrab() {
    // A live m_grabStage means the listener is registered, so a repeated start status does not add
    // a second one.
    if (!m_grabStage.expired()) return;
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) return;
    stage->addEventListener(platform::EventType::ENTER_FRAME, platform::bind(this, &FLVConverter::onGrab));
    m_grabStage = stage;
}

void FLVConverter::stopGrab() {
    // Uses the stage remembered at registration, since STAGE_REF may give a different one by now.
    if (auto stage = m_grabStage.lock())
        stage->removeEventListener(platform::EventType::ENTER_FRAME, platform::bind(this, &FLVConverter::onGrab));
    m_grabStage.reset();
}

void FLVConverter::onGrab(platform::Event&) {
    // Keeps the converter alive until this method returns, because the completion callback may
    // drop its last owner.
    auto self = shared_from_this();
    const int width = static_cast<int>(m_video->width());
    const int height = static_cast<int>(m_video->height());
    if (!m_stop && m_frames->size() >= MAX_FRAMES) m_stop = true;
    // A duration of 10 s stops the grab once more than 15,000 ms have passed since play started.
    // Until both numbers are known, only the frame limit applies.
    if (!m_stop && std::isfinite(m_duration) && std::isfinite(m_playStartedMs) &&
        platform::Runtime::instance().getTimer() - m_playStartedMs > (m_duration + OVERRUN_SECONDS) * 1000)
        m_stop = true;
    if (m_stop) {
        // The callback and the frames are taken out before tearDown clears them. The callback runs
        // last, so it may start a new convert on this same object without having it torn down.
        auto done = std::move(m_onComplete);
        std::shared_ptr<Frames> frames = m_frames;
        m_frames.reset();
        tearDown();
        if (done) done(frames ? std::move(*frames) : Frames());
        return;
    }
    try {
        platform::BitmapData snapshot(width, height, false, 0xFF000000);
        snapshot.draw(*m_video);
        m_frames->push_back(BitmapTools::ScaleToBitmapData(snapshot, m_scale));
        // At 2.5 s of a 10 s video this reports 25. The call sits inside the try, so an exception
        // from the callback also ends the conversion, with this frame kept.
        if (m_onProgress && std::isfinite(m_duration) && m_duration != 0)
            m_onProgress(100 * m_stream->time() / m_duration);
    } catch (...) {
        // A failed snapshot ends the conversion with the frames taken so far.
        m_stop = true;
    }
}

void FLVConverter::tearDown() {
    m_onComplete = nullptr;
    m_onProgress = nullptr;
    stopStream();
    if (m_video) m_video->attachNetStream(nullptr);
    if (m_connection) m_connection->connect();
    m_frames.reset();
}

}  // namespace pimora
