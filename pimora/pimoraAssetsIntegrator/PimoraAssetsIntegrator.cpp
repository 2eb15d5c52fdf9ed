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
    if (s_preload) s_preload->Destroy();
    if (s_background) s_background->Destroy();
    if (s_onDemand) s_onDemand->Destroy();
    s_onReady = std::move(onReady);
    s_onCompleteAll = std::move(onCompleteAll);
    s_preload = Queue::create();
    s_background = Queue::create();
    s_onDemand = Queue::create();
    s_bitmapsByID.clear();
    s_bitmapsByURL.clear();
    s_xmlByID.clear();
    s_xmlByURL.clear();
    s_soundsByID.clear();
    s_soundsByURL.clear();
    s_objectsByID.clear();
    s_objectsByURL.clear();
    s_preloadFinished = false;
    s_initialized = true;
}

void PimoraAssetsIntegrator::validateInitialization() {
    if (s_initialized) return;
    logger()->exception(
        u"PimoraAssetsIntegrator was not initialized! it will not work currectly. \n"
        u"To initiate - invoke AssetsIntegrator.init();\n",
        u"PimoraAssetsIntegrator");
}

QueuePtr PimoraAssetsIntegrator::queueOf(const platform::String& priority) {
    if (priority == AssetPriority::PRELOADED) return s_preload;
    if (priority == AssetPriority::BACKGROUND) return s_background;
    if (priority == AssetPriority::ON_DEMAND) return s_onDemand;
    return nullptr;
}

void PimoraAssetsIntegrator::add(const AssetDescriptorPtr& descriptor) {
    validateInitialization();
    if (!descriptor) return;
    if (s_preloadFinished && descriptor->assetPriority == AssetPriority::PRELOADED)
        logger()->exception(
            u"Cant add asset to 'AssetPriority.PRELOADED' priority after preloaded assets finished downloading.",
            u"PimoraAssetsIntegrator");
    if (QueuePtr q = queueOf(descriptor->assetPriority)) q->add(descriptor);
    if (s_preloadFinished) startBackground();
}

void PimoraAssetsIntegrator::addHighPriority(const AssetDescriptorPtr& descriptor) {
    validateInitialization();
    if (!descriptor) return;
    if (QueuePtr q = queueOf(descriptor->assetPriority)) q->addHighPriority(descriptor);
    if (s_preloadFinished) startBackground();
}

void PimoraAssetsIntegrator::load(std::function<void(double)> onProgressPreloaded) {
    validateInitialization();
    if (s_preload) s_preload->load(&PimoraAssetsIntegrator::onPreloadComplete, std::move(onProgressPreloaded));
}

void PimoraAssetsIntegrator::startBackground() {
    if (s_background) s_background->load(&PimoraAssetsIntegrator::onBackgroundComplete, [](double) {});
}

void PimoraAssetsIntegrator::onPreloadComplete() {
    s_preloadFinished = true;
    if (s_onReady) {
        auto ready = s_onReady;
        ready();
    }
    startBackground();
}

void PimoraAssetsIntegrator::onBackgroundComplete() {
    if (s_onCompleteAll) {
        auto all = s_onCompleteAll;
        all();
    }
}

void PimoraAssetsIntegrator::submitAssetDescriptor(const AssetDescriptorPtr& descriptor, const std::any& object) {
    validateInitialization();
    if (!descriptor) return;
    const platform::String& id = descriptor->ID;
    const platform::String& url = descriptor->URL;
    const platform::String head =
        u"Submitting asset with ID:'" + id + u"' and URL:'" + platform::urlWithoutQuery(url) + u"'";
    const std::type_index cls = AssetsUtils::getClass(object);
    if (cls == std::type_index(typeid(platform::Bitmap))) {
        logger()->info(head + u" detected as a Bitmap");
        platform::BitmapPtr bmp;
        if (auto* p = std::any_cast<platform::BitmapPtr>(&object)) bmp = *p;
        if (auto* p = std::any_cast<platform::DisplayObjectPtr>(&object)) bmp = std::static_pointer_cast<platform::Bitmap>(*p);
        s_bitmapsByID[id] = bmp;
        s_bitmapsByURL[url] = bmp;
    } else if (cls == std::type_index(typeid(platform::XmlElement))) {
        logger()->info(head + u" detected as a XML");
        platform::XmlElement xml;
        if (auto* p = std::any_cast<platform::XmlElement>(&object)) xml = *p;
        if (auto* p = std::any_cast<platform::XmlDocument>(&object)) xml = p->root();
        s_xmlByID[id] = xml;
        s_xmlByURL[url] = xml;
    } else if (cls == std::type_index(typeid(platform::Sound))) {
        logger()->info(head + u" detected as a Sound");
        const auto& snd = std::any_cast<const platform::SoundPtr&>(object);
        s_soundsByID[id] = snd;
        s_soundsByURL[url] = snd;
    } else {
        logger()->info(head + u". Class not detected!");
        s_objectsByID[id] = object;
        s_objectsByURL[url] = object;
    }
}

void PimoraAssetsIntegrator::notFound(const platform::String& text) {
    logger()->warn(text, u"PimoraAssetsIntegrator");
}

namespace {
template <class M>
const typename M::mapped_type* find(const M& m, const platform::String& key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

platform::BitmapPtr PimoraAssetsIntegrator::getBitmapByID(const platform::String& ID, bool warnIfNotFound) {
    if (auto* b = find(s_bitmapsByID, ID)) return *b;
    if (warnIfNotFound) notFound(u"Asset not found by id:'" + ID + u"' as a Bitmap.");
    return nullptr;
}

platform::BitmapPtr PimoraAssetsIntegrator::getBitmapByURL(const platform::String& URL, bool warnIfNotFound) {
    if (auto* b = find(s_bitmapsByURL, URL)) return *b;
    if (warnIfNotFound) notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as a Bitmap.");
    return nullptr;
}

platform::SoundPtr PimoraAssetsIntegrator::getSoundByID(const platform::String& ID) {
    if (auto* s = find(s_soundsByID, ID)) return *s;
    notFound(u"Asset not found by id:'" + ID + u"' as a Sound.");
    return nullptr;
}

platform::SoundPtr PimoraAssetsIntegrator::getSoundByURL(const platform::String& URL) {
    if (auto* s = find(s_soundsByURL, URL)) return *s;
    notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as a Sound.");
    return nullptr;
}

platform::XmlElement PimoraAssetsIntegrator::getXMLByID(const platform::String& ID) {
    if (auto* x = find(s_xmlByID, ID)) return *x;
    notFound(u"Asset not found by id:'" + ID + u"' as a XML.");
    return {};
}

platform::XmlElement PimoraAssetsIntegrator::getXMLByURL(const platform::String& URL) {
    if (auto* x = find(s_xmlByURL, URL)) return *x;
    notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as a XML.");
    return {};
}

std::any PimoraAssetsIntegrator::getObjectByID(const platform::String& ID) {
    if (auto* o = find(s_objectsByID, ID)) return *o;
    notFound(u"Asset not found by id:'" + ID + u"' as an Object.");
    return {};
}

std::any PimoraAssetsIntegrator::getObjectByURL(const platform::String& URL) {
    if (auto* o = find(s_objectsByURL, URL)) return *o;
    notFound(u"Asset not found by URL:'" + platform::urlWithoutQuery(URL) + u"' as an Object.");
    return {};
}

void PimoraAssetsIntegrator::Destroy() {
    s_onReady = nullptr;
    for (QueuePtr* q : {&s_preload, &s_background, &s_onDemand}) {
        if (*q) (*q)->Destroy();
        q->reset();
    }
    s_xmlByID.clear();
    s_soundsByID.clear();
    s_objectsByID.clear();
}

void PimoraAssetsIntegrator::resetForTests() {
    Destroy();
    s_onCompleteAll = nullptr;
    s_bitmapsByID.clear();
    s_bitmapsByURL.clear();
    s_xmlByURL.clear();
    s_soundsByURL.clear();
    s_objectsByURL.clear();
    s_initialized = false;
    s_preloadFinished = false;
}

}  // namespace pimora
