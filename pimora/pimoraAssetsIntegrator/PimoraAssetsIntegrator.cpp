/*
 * Routes asset descriptors into three download queues and keeps the finished objects in maps by ID
 * and by URL. Control runs from init through add to load, whose completion handler raises the
 * preload flag, calls the ready callback and starts the background queue; from then on add and
 * addHighPriority restart that queue themselves. Finished objects enter through
 * submitAssetDescriptor, which picks the registry by the object's class, and the getters read
 * those same registries. All of it shares one Statics slot, so init has to come before adding,
 * loading or submitting, while the lookups make no such check.
 */
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"

#include <typeindex>

#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/pimoraAssetsIntegrator/priority/AssetPriority.hpp"
#include "pimora/pimoraAssetsIntegrator/utils/AssetsUtils.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/net/URLUtil.hpp"

namespace pimora {

const platform::ClassInfo& PimoraAssetsIntegrator::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraAssetsIntegrator::PimoraAssetsIntegrator");
    return info;
}

std::shared_ptr<Logger> PimoraAssetsIntegrator::logger() { return LoggerFactory::fromClass(staticClassInfo()); }

void PimoraAssetsIntegrator::init(std::function<void()> onReady, std::function<void()> onCompleteAll) {
    // Queues of an earlier init are destroyed while the slot still points to them; the assignments
    // below would otherwise drop them without their Destroy.
    if (statics().s_preload) statics().s_preload->Destroy();
    if (statics().s_background) statics().s_background->Destroy();
    if (statics().s_onDemand) statics().s_onDemand->Destroy();
    statics().s_onReady = std::move(onReady);
    statics().s_onCompleteAll = std::move(onCompleteAll);
    statics().s_preload = Queue::create();
    statics().s_background = Queue::create();
    statics().s_onDemand = Queue::create();
    statics().s_bitmapsByID.clear();
    statics().s_bitmapsByURL.clear();
    statics().s_xmlByID.clear();
    statics().s_xmlByURL.clear();
    statics().s_soundsByID.clear();
    statics().s_soundsByURL.clear();
    statics().s_objectsByID.clear();
    statics().s_objectsByURL.clear();
    // Reset so that add accepts preloaded assets again and leaves the background queue alone until
    // the new preload has ended.
    statics().s_preloadFinished = false;
    statics().s_initialized = true;
}

void PimoraAssetsIntegrator::validateInitialization() {
    if (statics().s_initialized) return;
    logger()->exception(
        u"PimoraAssetsIntegrator was not initialized! it will not work currectly. \n"
        u"To initiate - invoke AssetsIntegrator.init();\n",
        u"PimoraAssetsIntegrator");
}

// Null for an unknown priority, and also for a known one before init or after Destroy; add and
// addHighPriority then queue nothing.
QueuePtr PimoraAssetsIntegrator::queueOf(const platform::String& priority) {
    if (priority == AssetPriority::PRELOADED) return statics().s_preload;
    if (priority == AssetPriority::BACKGROUND) return statics().s_background;
    if (priority == AssetPriority::ON_DEMAND) return statics().s_onDemand;
    return nullptr;
}

void PimoraAssetsIntegrator::add(const AssetDescriptorPtr& descriptor) {
    validateInitialization();
    if (!descriptor) return;
    if (statics().s_preloadFinished && descriptor->assetPriority == AssetPriority::PRELOADED)
        logger()->exception(
            u"Cant add asset to 'AssetPriority.PRELOADED' priority after preloaded assets finished downloading.",
            u"PimoraAssetsIntegrator");
    if (QueuePtr q = queueOf(descriptor->assetPriority)) q->add(descriptor);
    // This runs whatever the priority was: an on-demand asset added after the preload restarts the
    // background queue too, though it is not in it.
    if (statics().s_preloadFinished) startBackground();
}

void PimoraAssetsIntegrator::addHighPriority(const AssetDescriptorPtr& descriptor) {
    validateInitialization();
    if (!descriptor) return;
    if (QueuePtr q = queueOf(descriptor->assetPriority)) q->addHighPriority(descriptor);
    if (statics().s_preloadFinished) startBackground();
}

void PimoraAssetsIntegrator::load(std::function<void(double)> onProgressPreloaded) {
    validateInitialization();
    // The queue reports its end to onPreloadComplete, which is what moves the class on to the
    // background assets.
    if (statics().s_preload) statics().s_preload->load(&PimoraAssetsIntegrator::onPreloadComplete, std::move(onProgressPreloaded));
}

void PimoraAssetsIntegrator::startBackground() {
    // Each restart passes the completion handler again, so the complete-all callback can run more
    // than once. Background progress goes to an empty function.
    if (statics().s_background) statics().s_background->load(&PimoraAssetsIntegrator::onBackgroundComplete, [](double) {});
}

void PimoraAssetsIntegrator::onPreloadComplete() {
    // Set before the ready callback runs, so background assets which that callback adds already
    // start their queue from add.
    statics().s_preloadFinished = true;
    if (statics().s_onReady) {
        // The callback may call init or Destroy, which overwrite s_onReady; the local copy keeps
        // the running function alive.
        auto ready = statics().s_onReady;
        ready();
    }
    // If the ready callback called Destroy, the background queue is null by now and
    // startBackground does nothing.
    startBackground();
}

void PimoraAssetsIntegrator::onBackgroundComplete() {
    if (statics().s_onCompleteAll) {
        // Copied for the same reason as the ready callback: an init from inside it replaces
        // s_onCompleteAll.
        auto all = statics().s_onCompleteAll;
        all();
    }
}

// Each kind has its own pair of maps, and a second submission with the same ID or URL replaces the
// first within that kind. An ID filed as a Bitmap and later as a Sound is found by both
// getBitmapByID and getSoundByID.
void PimoraAssetsIntegrator::submitAssetDescriptor(const AssetDescriptorPtr& descriptor, const std::any& object) {
    validateInitialization();
    if (!descriptor) return;
    const platform::String& id = descriptor->ID;
    const platform::String& url = descriptor->URL;
    // The query is cut for the log line alone; the registry key is the full URL. An asset filed
    // under "a.png?v=1" is not found under "a.png".
    const platform::String head =
        u"Submitting asset with ID:'" + id + u"' and URL:'" + platform::urlWithoutQuery(url) + u"'";
    const std::type_index cls = AssetsUtils::getClass(object);
    if (cls == std::type_index(typeid(platform::Bitmap))) {
        logger()->info(head + u" detected as a Bitmap");
        // The picture may arrive held as a Bitmap pointer or as a general display object pointer,
        // and any_cast matches just the exact held type, so both are tried. The static cast relies
        // on the class test above.
        platform::BitmapPtr bmp;
        if (auto* p = std::any_cast<platform::BitmapPtr>(&object)) bmp = *p;
        if (auto* p = std::any_cast<platform::DisplayObjectPtr>(&object)) bmp = std::static_pointer_cast<platform::Bitmap>(*p);
        statics().s_bitmapsByID[id] = bmp;
        statics().s_bitmapsByURL[url] = bmp;
    } else if (cls == std::type_index(typeid(platform::XmlElement))) {
        logger()->info(head + u" detected as a XML");
        platform::XmlElement xml;
        if (auto* p = std::any_cast<platform::XmlElement>(&object)) xml = *p;
        // A document is filed as its root element, so the XML lookups have one result type for
        // both forms.
        if (auto* p = std::any_cast<platform::XmlDocument>(&object)) xml = p->root();
        statics().s_xmlByID[id] = xml;
        statics().s_xmlByURL[url] = xml;
    } else if (cls == std::type_index(typeid(platform::Sound))) {
        logger()->info(head + u" detected as a Sound");
        // Unlike the pointer casts above, this reference cast throws std::bad_any_cast when the
        // object holds something other than a SoundPtr.
        const auto& snd = std::any_cast<const platform::SoundPtr&>(object);
        statics().s_soundsByID[id] = snd;
        statics().s_soundsByURL[url] = snd;
    } else {
        logger()->info(head + u". Class not detected!");
        statics().s_objectsByID[id] = object;
        statics().s_objectsByURL[url] = object;
    }
}

void PimoraAssetsIntegrator::notFound(const platform::String& text) {
    logger()->warn(text, u"PimoraAssetsIntegrator");
}

namespace {
// A null result means there is no entry, whereas an entry whose stored value is itself null still
// counts as found and gives no warning. The pointer leads into the map, so the lookups copy the
// value at once.
template <class M>
const typename M::mapped_type* find(const M& m, const platform::String& key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

// Before init the maps are empty, so a lookup is a plain miss and not an initialization error.
platform::BitmapPtr PimoraAssetsIntegrator::getBitmapByID(const platform::String& ID, bool warnIfNotFound) {
    if (auto* b = find(statics().s_bitmapsByID, ID)) return *b;
    if (warnIfNotFound) notFound(u"Asset not found by id:'" + ID + u"' as a Bitmap.");
    return nullptr;
}

platform::BitmapPtr PimoraAssetsIntegrator::getBitmapByURL(const platform::String& URL, bool warnIfNotFound) {
    if (auto* b = find(statics().s_bitmapsByURL, URL)) return *b;
    if (warnIfNotFound) notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as a Bitmap.");
    return nullptr;
}

platform::SoundPtr PimoraAssetsIntegrator::getSoundByID(const platform::String& ID) {
    if (auto* s = find(statics().s_soundsByID, ID)) return *s;
    notFound(u"Asset not found by id:'" + ID + u"' as a Sound.");
    return nullptr;
}

platform::SoundPtr PimoraAssetsIntegrator::getSoundByURL(const platform::String& URL) {
    if (auto* s = find(statics().s_soundsByURL, URL)) return *s;
    notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as a Sound.");
    return nullptr;
}

// A miss gives a default-constructed element, not a null pointer as the bitmap and sound lookups
// do.
platform::XmlElement PimoraAssetsIntegrator::getXMLByID(const platform::String& ID) {
    if (auto* x = find(statics().s_xmlByID, ID)) return *x;
    notFound(u"Asset not found by id:'" + ID + u"' as a XML.");
    return {};
}

platform::XmlElement PimoraAssetsIntegrator::getXMLByURL(const platform::String& URL) {
    if (auto* x = find(statics().s_xmlByURL, URL)) return *x;
    notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as a XML.");
    return {};
}

// Holds what submitAssetDescriptor could not class as bitmap, XML or sound. A miss gives an empty
// std::any, which has_value() tells apart; any_cast needs the type that was submitted.
std::any PimoraAssetsIntegrator::getObjectByID(const platform::String& ID) {
    if (auto* o = find(statics().s_objectsByID, ID)) return *o;
    notFound(u"Asset not found by id:'" + ID + u"' as an Object.");
    return {};
}

std::any PimoraAssetsIntegrator::getObjectByURL(const platform::String& URL) {
    if (auto* o = find(statics().s_objectsByURL, URL)) return *o;
    notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as an Object.");
    return {};
}

// The initialized flag stays set, so later add and load calls pass the check but meet null queues;
// a new init is needed before assets can be queued again.
void PimoraAssetsIntegrator::Destroy() {
    // Cleared ahead of the queues, so an onPreloadComplete reached from here on finds no ready
    // callback.
    statics().s_onReady = nullptr;
    // The loop takes addresses because reset has to empty the slot's own pointers, not copies of
    // them.
    for (QueuePtr* q : {&statics().s_preload, &statics().s_background, &statics().s_onDemand}) {
        if (*q) (*q)->Destroy();
        q->reset();
    }
    statics().s_xmlByID.clear();
    statics().s_soundsByID.clear();
    statics().s_objectsByID.clear();
}

// Reached from Statics::endOfSlot, so the queues are destroyed before the slot's members go.
void PimoraAssetsIntegrator::teardown() {
    Destroy();
}

}  // namespace pimora
