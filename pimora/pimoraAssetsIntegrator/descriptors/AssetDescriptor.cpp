/*
 * Downloads one asset with a sound, XML or picture loader chosen by the end of its URL. fetch
 * picks the loader and subscribes to it through listenTo; the handlers then pass progress, success
 * or failure on twice, as an event of the descriptor and through its callback. m_source holds the
 * one dispatcher being listened to and is let go before an outcome is reported. The handlers and
 * failLater need the descriptor to be owned by a shared_ptr.
 */
#include "pimora/pimoraAssetsIntegrator/descriptors/AssetDescriptor.hpp"

#include "pimora/log/Logger.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

const platform::ClassInfo& AssetDescriptor::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraAssetsIntegrator.descriptors::AssetDescriptor");
    return info;
}

// The listeners are bound to a raw this, and a shared loader can outlive the descriptor, so they
// must be removed here.
AssetDescriptor::~AssetDescriptor() { stopListening(); }

// Compares bare endings, without a dot and ignoring case: "PIC.JPG" is an Image and "songmp3" is
// Audio, but "a.png?v=1" ends in its query and gives None.
AssetDescriptor::Kind AssetDescriptor::kindOf(platform::StringView url) {
    const platform::String lower = platform::toLowerCase(url);
    for (const char16_t* end : {u"mp3", u"wav"})
        if (platform::endsWith(lower, end)) return Kind::Audio;
    if (platform::endsWith(lower, u"xml")) return Kind::Xml;
    for (const char16_t* end : {u"bmp", u"jpg", u"jpeg", u"png"})
        if (platform::endsWith(lower, end)) return Kind::Image;
    return Kind::None;
}

void AssetDescriptor::fetch(const std::shared_ptr<platform::Loader>& sharedLoader) {
    if (URL.size() < 4) {
        // Here onError runs inside fetch, with no text. The false below keeps the later failure
        // from calling it a second time; the warning and the error event still follow.
        if (onError) onError(std::nullopt);
        failLater(u"asset URL is missing or shorter than four characters", false);
        return;
    }
    const platform::URLRequest request(URL);
    switch (kindOf(URL)) {
        case Kind::Audio:
            // A sound that is already set is used again, while the XML loader is made anew for
            // each fetch.
            if (!sound) sound = platform::Sound::create();
            listenTo(sound);
            sound->load(request);
            break;
        case Kind::Xml:
            xmlLoader = platform::URLLoader::create();
            listenTo(xmlLoader);
            xmlLoader->load(request);
            break;
        case Kind::Image:
            // The descriptor's own loader goes first; the shared one is adopted and kept until
            // Destroy.
            if (!loader) loader = sharedLoader;
            if (!loader)
                PimoraAssetsIntegrator::logger()->exception(u"asset loader cant be null!", u"AssetDescriptor");
            // Picture events come from the loader's content info, not from the loader itself. As
            // in the other cases, listening starts before load so that no event is missed.
            listenTo(loader->contentLoaderInfoPtr());
            loader->load(request);
            break;
        case Kind::None:
            failLater(u"no known asset type at the end of the url '" + platform::urlWithoutQuery(URL) + u"'", true);
            break;
    }
}

void AssetDescriptor::listenTo(const std::shared_ptr<platform::EventDispatcher>& source) {
    // Leaves the previous source first, so a repeated fetch does not hear two loaders or the same
    // one twice.
    stopListening();
    m_source = source;
    source->addEventListener(platform::EventType::COMPLETE, platform::bind(this, &AssetDescriptor::onLoaded));
    source->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &AssetDescriptor::onLoadError));
    source->addEventListener(platform::ProgressEvent::PROGRESS, platform::bind(this, &AssetDescriptor::onLoadProgress));
}

void AssetDescriptor::stopListening() {
    // Emptying m_source makes a second call return at once, while the local pointer keeps the
    // source alive through the removals. These must mirror the three listeners added in listenTo.
    std::shared_ptr<platform::EventDispatcher> source = std::move(m_source);
    m_source.reset();
    if (!source) return;
    source->removeEventListener(platform::EventType::COMPLETE, platform::bind(this, &AssetDescriptor::onLoaded));
    source->removeEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &AssetDescriptor::onLoadError));
    source->removeEventListener(platform::ProgressEvent::PROGRESS,
                                platform::bind(this, &AssetDescriptor::onLoadProgress));
}

void AssetDescriptor::onLoaded(platform::Event&) {
    // A listener or onComplete may release the last outside reference; self keeps the descriptor
    // alive until the handler returns.
    auto self = std::static_pointer_cast<AssetDescriptor>(shared_from_this());
    // Done before reporting, so a fetch started from onComplete keeps its new listeners.
    stopListening();
    dispatchEvent(std::make_shared<platform::Event>(platform::EventType::COMPLETE));
    if (onComplete) onComplete();
}

void AssetDescriptor::onLoadError(platform::IOErrorEvent& e) {
    auto self = std::static_pointer_cast<AssetDescriptor>(shared_from_this());
    stopListening();
    fail(e.text, e.errorID, true);
}

void AssetDescriptor::onLoadProgress(platform::ProgressEvent& e) {
    dispatchEvent(std::make_shared<platform::ProgressEvent>(platform::ProgressEvent::PROGRESS, false, false,
                                                            e.bytesLoaded, e.bytesTotal));
    // The event carries both byte counts, the callback just their quotient.
    if (onProgress) onProgress(e.bytesLoaded / e.bytesTotal);
}

void AssetDescriptor::fail(const platform::String& text, int errorID, bool callOnError) {
    PimoraAssetsIntegrator::logger()->warn(text, u"AssetDescriptor");
    dispatchEvent(std::make_shared<platform::IOErrorEvent>(platform::IOErrorEvent::IO_ERROR, false, false, text,
                                                           errorID));
    if (callOnError && onError) onError(text);
}

// Posting lets the caller add listeners after fetch returns and still hear the failure. The weak
// reference does not prolong the descriptor's life: if it is gone by then, nothing is reported.
void AssetDescriptor::failLater(platform::String text, bool callOnError) {
    std::weak_ptr<platform::EventDispatcher> weak = weak_from_this();
    platform::Runtime::instance().post([weak, text = std::move(text), callOnError] {
        auto self = std::static_pointer_cast<AssetDescriptor>(weak.lock());
        if (self) self->fail(text, 0, callOnError);
    });
}

void AssetDescriptor::Destroy() {
    // Comes first, so events raised by unload or close below no longer reach the handlers.
    stopListening();
    if (loader) loader->unload();
    // Closed just while a transfer runs; the sound and xmlLoader pointers stay set, unlike loader.
    if (sound && sound->loading()) sound->close();
    if (xmlLoader && xmlLoader->loading()) xmlLoader->close();
    onComplete = nullptr;
    onProgress = nullptr;
    loader.reset();
}

}  // namespace pimora
