#pragma once
// One download queue: one asset at a time, front first, through one shared image loader. Each
// step reports the percentage done against the largest number of waiting assets the queue
// has ever had (its base length, never reset), then fetches the next asset or, when none is
// left, ends the run with the completion callback. A failed asset is logged and skipped.
#include <deque>
#include <functional>
#include <memory>

#include "pimora/pimoraAssetsIntegrator/descriptors/AssetDescriptor.hpp"
#include "platform/core/ClassInfo.hpp"

namespace platform {
class Event;
class IOErrorEvent;
}  // namespace platform

namespace pimora {

class Queue : public std::enable_shared_from_this<Queue> {
public:
    static const platform::ClassInfo& staticClassInfo();
    static std::shared_ptr<Queue> create() { return std::make_shared<Queue>(); }
    Queue() = default;
    ~Queue();

    // At the end, or at the front; neither starts a download.
    void add(const AssetDescriptorPtr& descriptor);
    void addHighPriority(const AssetDescriptorPtr& descriptor);
    // Starts a run; ignored (callbacks included) while the queue works.
    void load(std::function<void()> onComplete, std::function<void(double)> onProgress);
    // Stops listening to the current asset and drops the list and the callbacks; a download
    // in progress is not stopped.
    void Destroy();

    bool working() const { return m_working; }
    size_t waiting() const { return m_waiting.size(); }
    uint32_t baseLength() const { return m_baseLength; }
    const std::shared_ptr<platform::Loader>& sharedLoader() const { return m_loader; }

private:
    void step();
    void onAssetComplete(platform::Event& e);
    void onAssetError(platform::IOErrorEvent& e);
    void release();
    void ensureLoader();

    std::deque<AssetDescriptorPtr> m_waiting;
    std::function<void()> m_onComplete;
    std::function<void(double)> m_onProgress;
    AssetDescriptorPtr m_current;
    uint32_t m_baseLength = 0;
    std::shared_ptr<platform::Loader> m_loader;
    bool m_working = false;
};

using QueuePtr = std::shared_ptr<Queue>;

}  // namespace pimora
