/*
 * Runs the downloads of one queue as a chain of events. load stores the callbacks and enters step,
 * which reports progress, takes the front asset and fetches it; that asset's "complete" or
 * "ioError" then brings control back to step until the list is empty. m_current links the two
 * halves: it is set while an asset is being listened to, and release clears it before the next
 * step. Assets may be added during a run and are picked up by a later step.
 */
#include "pimora/pimoraAssetsIntegrator/priority/Queue.hpp"

#include <algorithm>
#include <any>

#include "pimora/log/Logger.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/net/URLUtil.hpp"

namespace pimora {

const platform::ClassInfo& Queue::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraAssetsIntegrator.priority::Queue");
    return info;
}

Queue::~Queue() { release(); }

void Queue::ensureLoader() {
    if (!m_loader) m_loader = platform::make<platform::Loader>();
}

void Queue::add(const AssetDescriptorPtr& descriptor) {
    ensureLoader();
    m_waiting.push_back(descriptor);
}

// The running download is not interrupted, as it has already left the list. Two calls in a row are
// served in reverse order, since the second goes in front of the first.
void Queue::addHighPriority(const AssetDescriptorPtr& descriptor) {
    ensureLoader();
    m_waiting.push_front(descriptor);
}

// With an empty list the whole run, completion callback included, happens inside this call.
void Queue::load(std::function<void()> onComplete, std::function<void(double)> onProgress) {
    if (m_working) return;
    m_working = true;
    m_onComplete = std::move(onComplete);
    m_onProgress = std::move(onProgress);
    step();
}

void Queue::step() {
    auto self = shared_from_this();  // a callback may drop the queue
    // Four assets give 0, 25, 50, 75 and 100. Because the base stays at 4, a later run with a
    // single asset starts at 75.
    m_baseLength = std::max<uint32_t>(m_baseLength, static_cast<uint32_t>(m_waiting.size()));
    const double base = m_baseLength;
    const double percentage = 100.0 * (base - static_cast<double>(m_waiting.size())) / base;
    PimoraAssetsIntegrator::logger()->info(u"progress downloading current queue:" +
                                           platform::Number::toString(percentage));
    if (m_onProgress) m_onProgress(percentage);
    if (m_waiting.empty()) {
        // Cleared before the callback, so that the callback can start a new run with load.
        m_working = false;
        if (m_onComplete) {
            // A copy is called because the callback may replace or clear m_onComplete through load
            // or Destroy.
            auto done = m_onComplete;
            done();
        }
        return;
    }
    m_current = m_waiting.front();
    m_waiting.pop_front();
    // A null entry is skipped, though it still counts in the percentage.
    if (!m_current) {
        step();
        return;
    }
    m_current->addEventListener(platform::EventType::COMPLETE, platform::bind(this, &Queue::onAssetComplete));
    m_current->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &Queue::onAssetError));
    ensureLoader();
    m_current->fetch(m_loader);
}

void Queue::release() {
    if (!m_current) return;
    m_current->removeEventListener(platform::EventType::COMPLETE, platform::bind(this, &Queue::onAssetComplete));
    m_current->removeEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &Queue::onAssetError));
    m_current.reset();
}

void Queue::onAssetComplete(platform::Event&) {
    // Keeps the descriptor alive and reachable after release has reset m_current.
    AssetDescriptorPtr d = m_current;
    if (!d) return;
    auto logger = PimoraAssetsIntegrator::logger();
    logger->info(u"finished loading asset with url: '" + platform::urlWithoutQuery(d->URL) + u"'");
    std::any result;
    platform::String failure;
    // An image's content must be taken before step, which may hand the same shared loader to the
    // next asset.
    if (d->loader) {
        result = d->loader->content();
    } else if (d->sound) {
        result = d->sound;
    } else if (d->xmlLoader) {
        try {
            result = platform::XmlDocument::parse(d->xmlLoader->dataAsString()).root();
        } catch (const platform::Error& e) {
            failure = e.message;
        }
    }
    release();
    if (failure.empty()) {
        // Submitted before step, so the last asset is filed by the time the completion callback
        // runs.
        PimoraAssetsIntegrator::submitAssetDescriptor(d, result);
    } else {
        logger->fatal(u"Error loading asset with url: '" + platform::urlWithoutQuery(d->URL) +
                          u"'. messege: " + failure,
                      u"Queue");
    }
    step();
}

void Queue::onAssetError(platform::IOErrorEvent& e) {
    AssetDescriptorPtr d = m_current;
    if (!d) return;
    PimoraAssetsIntegrator::logger()->fatal(
        u"Error loading asset with url: '" + platform::urlWithoutQuery(d->URL) + u"'. messege: " + e.text, u"Queue");
    release();
    step();
}

void Queue::Destroy() {
    release();
    m_waiting.clear();
    m_onComplete = nullptr;
    m_onProgress = nullptr;
}

}  // namespace pimora
