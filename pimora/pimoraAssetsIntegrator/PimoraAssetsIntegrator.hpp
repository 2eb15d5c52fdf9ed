#pragma once
// The SDK module that downloads the app's loose assets (pictures, sounds, XML documents) in
// three priority classes and files each one by kind under its ID and its URL. load() runs the
// preloaded assets and ends with the ready callback; the background assets follow and end with
// the complete-all callback (again each time the background queue is restarted and empties);
// on-demand assets are only queued. Lookups answer the stored object, or nothing with a
// warning. A static class: all state is class-wide, and init starts it afresh.
#include <any>
#include <functional>
#include <map>
#include <memory>

#include "pimora/pimoraAssetsIntegrator/descriptors/AssetDescriptor.hpp"
#include "pimora/pimoraAssetsIntegrator/priority/Queue.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/media/Sound.hpp"

namespace pimora {

class Logger;

class PimoraAssetsIntegrator {
public:
    static const platform::ClassInfo& staticClassInfo();
    PimoraAssetsIntegrator() = delete;

    // The logger of the integrator, its queues and its descriptors.
    static std::shared_ptr<Logger> logger();

    // Three empty queues and registries, preload not finished, initialised.
    static void init(std::function<void()> onReady, std::function<void()> onCompleteAll);
    static bool initialized() { return statics().s_initialized; }
    static bool preloadFinished() { return statics().s_preloadFinished; }
    // Raises the not-initialised error through the logger unless init has run.
    static void validateInitialization();

    // Into the queue of the descriptor's priority (an unknown priority: no queue); after the
    // preload both restart the background queue. add refuses a preloaded asset once the
    // preload has finished; addHighPriority puts it at the front to wait for the next load.
    static void add(const AssetDescriptorPtr& descriptor);
    static void addHighPriority(const AssetDescriptorPtr& descriptor);
    // Runs the preload queue; onProgressPreloaded hears its percentages.
    static void load(std::function<void(double)> onProgressPreloaded = nullptr);
    // Files the object under the descriptor's ID and URL by its exact class: a platform Bitmap,
    // an XML element or document, a platform Sound, or anything else as an other object.
    static void submitAssetDescriptor(const AssetDescriptorPtr& descriptor, const std::any& object);

    // Lookups: the stored object, or none (with the warning of the kind). The bitmap lookups
    // are silent when asked so, also before init.
    static platform::BitmapPtr getBitmapByID(const platform::String& ID, bool warnIfNotFound = true);
    static platform::BitmapPtr getBitmapByURL(const platform::String& URL, bool warnIfNotFound = true);
    static platform::SoundPtr getSoundByID(const platform::String& ID);
    static platform::SoundPtr getSoundByURL(const platform::String& URL);
    static platform::XmlElement getXMLByID(const platform::String& ID);
    static platform::XmlElement getXMLByURL(const platform::String& URL);
    static std::any getObjectByID(const platform::String& ID);
    static std::any getObjectByURL(const platform::String& URL);

    // Drops the ready callback and the three queues and empties the XML, sound and object
    // registries by ID; the bitmaps by ID, the registries by URL, the complete-all callback and
    // both flags stay.
    static void Destroy();

    static const QueuePtr& preloadQueue() { return statics().s_preload; }
    static const QueuePtr& backgroundQueue() { return statics().s_background; }
    static const QueuePtr& onDemandQueue() { return statics().s_onDemand; }

private:
    template <class T>
    using Registry = std::map<platform::String, T, std::less<>>;

    static QueuePtr queueOf(const platform::String& priority);
    static void startBackground();
    static void onPreloadComplete();
    static void onBackgroundComplete();
    static void notFound(const platform::String& text);

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        bool s_initialized = false;
        bool s_preloadFinished = false;
        std::function<void()> s_onReady;
        std::function<void()> s_onCompleteAll;
        QueuePtr s_preload;
        QueuePtr s_background;
        QueuePtr s_onDemand;
        Registry<platform::BitmapPtr> s_bitmapsByID, s_bitmapsByURL;
        Registry<platform::XmlElement> s_xmlByID, s_xmlByURL;
        Registry<platform::SoundPtr> s_soundsByID, s_soundsByURL;
        Registry<std::any> s_objectsByID, s_objectsByURL;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
