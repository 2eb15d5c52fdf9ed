#pragma once
// Fetches pictures from URLs and hands each one to its caller as a bitmap, keeping the number of
// downloads under way below a cap shared by every downloader. Each downloader is one request;
// the queue (first in, first out), the count under way and the cap are process-wide.
//
// A start attempt (after each new downloader, each completion and each failure) starts at most
// one queued download, and only while the count is below the cap, so a new cap takes effect at
// the next attempt. A failed download is only logged: its caller hears nothing.
//
// Queued and running downloaders are owned by the shared state until their picture has been
// delivered or their load has failed; the caller need not keep the object.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <variant>

#include "pimora/guiModule/streamingData/descriptors/ImageLoaderDesc.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/ProgressEvent.hpp"

namespace pimora {

class Logger;

class ImageDownloader : public platform::HasClassInfo, public std::enable_shared_from_this<ImageDownloader> {
    struct Key {};

public:
    PLATFORM_CLASS_INFO

    // What onDownloaded receives: the picture, or (when the call with the picture raised an
    // error) the load's completion event.
    using Delivery = std::variant<platform::BitmapPtr, platform::EventPtr>;
    using OnDownloaded = std::function<void(const Delivery&)>;
    using OnProgress = std::function<void(platform::ProgressEvent&)>;

    // Queues the request and makes a start attempt.
    static std::shared_ptr<ImageDownloader> create(OnDownloaded onDownloaded, const platform::String& url,
                                                   OnProgress onProgress = {});
    explicit ImageDownloader(Key);
    ~ImageDownloader() override;

    // The cap of simultaneous downloads (2 at start); downloads under way go on.
    static void defineMaxSimultaniousDownloads(uint32_t value);
    // Logs "Cleanning " + n + " images from queue" and empties the queue: those downloads never
    // start and never call back. Downloads under way go on.
    static void clearQueue();

    static uint32_t NUM_OF_CURRENTLY_DOWNLOADED_IMAGES() { return statics().s_numOfCurrentlyDownloadedImages; }
    static uint32_t MAX_DOWNLOADED_SIMULTANIOUSLY() { return statics().s_maxDownloadedSimultaniously; }
    static size_t queuedCount() { return statics().s_queue.size(); }

    const ImageLoaderDesc& desc() const { return m_desc; }

private:
    static std::shared_ptr<Logger> logger();
    static void startAttempt();
    void onComplete(platform::Event& e);
    void onIOError(platform::Event& e);
    void onProgress(platform::Event& e);
    void stopListening();
    // Leaves the running set; what is left of the object goes with its last owner.
    void finish();

    ImageLoaderDesc m_desc;
    OnDownloaded m_onDownloaded;
    OnProgress m_onProgress;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::deque<std::shared_ptr<ImageDownloader>> s_queue;
        std::set<std::shared_ptr<ImageDownloader>> s_running;
        uint32_t s_numOfCurrentlyDownloadedImages = 0;
        uint32_t s_maxDownloadedSimultaniously = 2;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
