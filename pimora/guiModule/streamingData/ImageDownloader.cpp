/*
 * Runs picture downloads through a shared queue with a limited number under way. Creating a
 * downloader queues it and makes a start attempt, which moves the front request into the running
 * set, counts it and loads it. When the load ends, its handler gives the place back, stops
 * listening, makes the next attempt and leaves the running set. The count and the running set are
 * changed in separate steps, so each way a load can end has to undo both.
 */
#include "pimora/guiModule/streamingData/ImageDownloader.hpp"

#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(ImageDownloader, u"guiModule.streamingData::ImageDownloader", nullptr)

std::shared_ptr<Logger> ImageDownloader::logger() { return GuiModuleStatus::logger(); }

ImageDownloader::ImageDownloader(Key) : m_desc(platform::make<platform::Loader>(), platform::URLRequest()) {}

// The listeners were bound from a plain pointer to this object, so they have to go before it does.
ImageDownloader::~ImageDownloader() { stopListening(); }

std::shared_ptr<ImageDownloader> ImageDownloader::create(OnDownloaded onDownloaded, const platform::String& url,
                                                         OnProgress onProgress) {
    auto self = std::make_shared<ImageDownloader>(Key{});
    self->m_onDownloaded = std::move(onDownloaded);
    self->m_onProgress = std::move(onProgress);
    self->m_desc.URL = platform::URLRequest(url);
    platform::LoaderInfo& info = self->m_desc.ImageLoader->contentLoaderInfo();
    info.addEventListener(platform::EventType::COMPLETE, platform::bind(self.get(), &ImageDownloader::onComplete));
    info.addEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(self.get(), &ImageDownloader::onIOError));
    if (self->m_onProgress)
        info.addEventListener(platform::ProgressEvent::PROGRESS, platform::bind(self.get(), &ImageDownloader::onProgress));
    // Queued before the attempt, so with a free place and an empty queue this request starts
    // within create. With two running under the cap of 2, a third waits here until one of them
    // ends.
    statics().s_queue.push_back(self);
    startAttempt();
    return self;
}

void ImageDownloader::defineMaxSimultaniousDownloads(uint32_t value) { statics().s_maxDownloadedSimultaniously = value; }

void ImageDownloader::clearQueue() {
    logger()->info(u"Cleanning " + platform::Number::toString(double(statics().s_queue.size())) + u" images from queue");
    // The entries are moved to a local list first: dropping a callback can destroy what it
    // captured, and code run by that may use the queue without disturbing this loop.
    auto dropped = std::move(statics().s_queue);
    statics().s_queue.clear();
    for (auto& d : dropped) {
        d->stopListening();
        d->m_onDownloaded = nullptr;
        d->m_onProgress = nullptr;
    }
}

void ImageDownloader::startAttempt() {
    // A completion takes the count from 2 to 1 and its attempt brings it back to 2, so after the
    // cap is raised to 4 only further create calls lift the number under way. A cap of 0 lets
    // nothing start.
    if (statics().s_queue.empty() || statics().s_numOfCurrentlyDownloadedImages >= statics().s_maxDownloadedSimultaniously) return;
    std::shared_ptr<ImageDownloader> next = statics().s_queue.front();
    statics().s_queue.pop_front();
    // Entered in the set and counted before load is called, because a request that fails at once
    // goes through onIOError, which takes both back.
    statics().s_running.insert(next);
    ++statics().s_numOfCurrentlyDownloadedImages;
    try {
        next->m_desc.ImageLoader->load(next->m_desc.URL);
    } catch (const platform::Error& error) {
        // A request that cannot even be sent fails like a load that failed.
        platform::IOErrorEvent failure(platform::IOErrorEvent::IO_ERROR, false, false, error.message);
        // The handler makes its own start attempt, so a run of requests that cannot be sent is
        // worked through by recursion until one starts or the queue is empty.
        next->onIOError(failure);
    }
}

void ImageDownloader::stopListening() {
    if (!m_desc.ImageLoader) return;
    platform::LoaderInfo& info = m_desc.ImageLoader->contentLoaderInfo();
    info.removeEventListener(platform::EventType::COMPLETE, platform::bind(this, &ImageDownloader::onComplete));
    info.removeEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &ImageDownloader::onIOError));
    info.removeEventListener(platform::ProgressEvent::PROGRESS, platform::bind(this, &ImageDownloader::onProgress));
}

void ImageDownloader::finish() {
    // The callbacks are dropped now, releasing what they captured even if the caller keeps the
    // downloader.
    m_onDownloaded = nullptr;
    m_onProgress = nullptr;
    auto self = shared_from_this();  // the running set may hold the last reference
    statics().s_running.erase(self);
}

void ImageDownloader::onComplete(platform::Event& e) {
    auto self = shared_from_this();
    // The place is given back before the next attempt, which would otherwise find the cap still
    // reached. The test keeps the unsigned count from wrapping below 0.
    if (statics().s_numOfCurrentlyDownloadedImages > 0) --statics().s_numOfCurrentlyDownloadedImages;
    // Without a content object the loader itself is drawn.
    platform::DisplayObject& picture = m_desc.ImageLoader->content() ? *m_desc.ImageLoader->content()
                                                                     : *m_desc.ImageLoader;
    platform::BitmapPtr bitmap = DrawingTools::CreateBitmap(picture);
    stopListening();
    OnDownloaded onDownloaded = m_onDownloaded;
    // Whatever the callbacks raise, the queue moves on and this request ends.
    struct Finally {
        // Declared after self, so it is destroyed first, while the object is still held. It also
        // covers the early return taken when there is no callback.
        ImageDownloader* self;
        ~Finally() {
            startAttempt();
            self->finish();
        }
    } finally{this};
    if (!onDownloaded) return;
    try {
        // The callback can be entered twice for one load, so what it did before raising is not
        // undone. An error from the second call leaves this handler after the queue has moved on.
        onDownloaded(Delivery(bitmap));
    } catch (...) {
        onDownloaded(Delivery(e.clone()));
    }
}

void ImageDownloader::onIOError(platform::Event& e) {
    auto self = shared_from_this();
    if (statics().s_numOfCurrentlyDownloadedImages > 0) --statics().s_numOfCurrentlyDownloadedImages;
    auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
    logger()->warn(error ? error->text : e.toString(), staticClassInfo().qualifiedName());
    stopListening();
    // The next request starts before this one leaves the running set; the count, already lowered,
    // decides whether there is room.
    startAttempt();
    finish();
}

void ImageDownloader::onProgress(platform::Event& e) {
    auto* progress = dynamic_cast<platform::ProgressEvent*>(&e);
    if (progress && m_onProgress) m_onProgress(*progress);
}

void ImageDownloader::teardown() {
    for (auto& d : statics().s_queue) d->stopListening();
    // Listening stops before close, so no event from closing can reach a handler that would erase
    // from the set being walked. Queued requests have no load to close.
    for (auto& d : statics().s_running) {
        d->stopListening();
        d->m_desc.ImageLoader->close();
    }
}

}  // namespace pimora
