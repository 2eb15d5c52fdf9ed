/*
 * Turns the events of a binary URLLoader transfer into calls on the owner's handlers. Listeners
 * carry the generation number they were made under and compare it with the current one, which
 * close() raises. The handlers sit in one shared block, so all listeners use the same copy.
 */
#include "platform/net/ByteDownload.hpp"

#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

ByteDownload::~ByteDownload() {
    // Only an owner that is not shared-owned goes while its transfer runs.
    if (auto transfer = m_transfer.lock()) transfer->close();
}

void ByteDownload::start(const URLRequest& request, std::shared_ptr<void> keepAlive, Handlers handlers) {
    close();
    const uint64_t gen = m_generation;
    auto h = std::make_shared<const Handlers>(std::move(handlers));
    auto transfer = URLLoader::create();
    transfer->dataFormat = URLLoaderDataFormat::BINARY;
    auto relay = [this, keepAlive, h, gen](Event& e) {
        if (m_generation != gen) return;
        if (h->progress && e.type() == ProgressEvent::PROGRESS)
            if (auto* p = dynamic_cast<ProgressEvent*>(&e)) h->progress(p->bytesLoaded, p->bytesTotal);
        // The progress handler may have closed or restarted the download, so the generation is
        // compared again.
        if (h->relay && m_generation == gen) h->relay(e);
    };
    for (const char16_t* type :
         {EventType::OPEN, HTTPStatusEvent::HTTP_RESPONSE_STATUS, ProgressEvent::PROGRESS, HTTPStatusEvent::HTTP_STATUS})
        transfer->addEventListener(type, relay);
    transfer->addEventListener(EventType::COMPLETE, [this, keepAlive, h, gen](Event&) {
        auto transfer = m_transfer.lock();
        // release() leaves the generation alone, so the empty pointer is what marks a transfer
        // that has already ended.
        if (m_generation != gen || !transfer) return;
        const auto* bytes = transfer->dataBytes();
        std::vector<uint8_t> data = bytes ? *bytes : std::vector<uint8_t>{};
        // Released before the handler runs: active() is false there, and a start() from it finds
        // nothing to close.
        release();
        if (h->complete) h->complete(std::move(data));
    });
    auto failed = [this, keepAlive, h, gen](Event& e) {
        if (m_generation != gen) return;
        release();
        if (h->failed) h->failed(e);
    };
    transfer->addEventListener(IOErrorEvent::IO_ERROR, failed);
    transfer->addEventListener(SecurityErrorEvent::SECURITY_ERROR, failed);
    // Stored before load(), so a listener called from inside it would find the transfer and could
    // close it.
    m_transfer = transfer;
    try {
        transfer->load(request);
    } catch (...) {
        release();
        throw;
    }
}

void ByteDownload::close() {
    // Raised even with nothing in flight, and before the transfer is closed, so events fired by
    // that close are ignored.
    ++m_generation;
    auto transfer = m_transfer.lock();
    m_transfer.reset();
    if (!transfer) return;
    transfer->close();
    // Dropped on the next turn: its listeners may hold the last reference to the owner, whose
    // call may still be running.
    Runtime::instance().post([done = std::move(transfer)] {});
}

void ByteDownload::release() { m_transfer.reset(); }

}  // namespace platform
