#pragma once
// One asset to download: its ID and URL (the keys it is filed under), its priority class and
// the caller's callbacks. The kind comes from the end of the URL, compared without regard to
// case: "mp3" or "wav" is a sound, "xml" an XML document, "bmp", "jpg", "jpeg" or "png" a
// picture. Made empty; the caller sets the public fields.
//
// A download ends with "complete" (the queue files the result) and then onComplete, or with
// "ioError" (text and error number) and then onError; "progress" carries the byte counts. A
// descriptor stops listening to its loaders once its download has ended, so the later images
// of a queue's shared loader never reach it. An asset that cannot be fetched (no URL, a URL of
// fewer than four characters, or an unknown ending) fails on a later turn with "ioError", so
// that its queue goes on.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/display/Loader.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/media/Sound.hpp"
#include "platform/net/URLLoader.hpp"

namespace platform {
class ProgressEvent;
class IOErrorEvent;
}  // namespace platform

namespace pimora {

class AssetDescriptor : public platform::EventDispatcher {
public:
    static const platform::ClassInfo& staticClassInfo();

    enum class Kind { None, Audio, Xml, Image };

    static std::shared_ptr<AssetDescriptor> create() { return std::make_shared<AssetDescriptor>(); }
    AssetDescriptor() = default;
    ~AssetDescriptor() override;

    platform::String ID;
    platform::String URL;
    platform::String assetPriority;
    std::function<void()> onComplete;
    // The loaded fraction, 0 to 1.
    std::function<void(double)> onProgress;
    // The platform's error text; none when the URL was missing or too short.
    std::function<void(const std::optional<platform::String>&)> onError;
    // The image loader (the queue's shared one, set at fetch time), the sound, the text loader.
    std::shared_ptr<platform::Loader> loader;
    std::shared_ptr<platform::Sound> sound;
    std::shared_ptr<platform::URLLoader> xmlLoader;

    // The kind of a URL by its ending; None when it has no known ending.
    static Kind kindOf(platform::StringView url);

    // Starts the download. An image needs a loader: its own or the shared one; with neither
    // the logger's exception "asset loader cant be null!".
    void fetch(const std::shared_ptr<platform::Loader>& sharedLoader = nullptr);
    // Stops listening, unloads the image loader, ends open sound and XML downloads, and
    // forgets onComplete, onProgress and the loader.
    void Destroy();

private:
    void onLoaded(platform::Event& e);
    void onLoadError(platform::IOErrorEvent& e);
    void onLoadProgress(platform::ProgressEvent& e);
    void listenTo(const std::shared_ptr<platform::EventDispatcher>& source);
    void stopListening();
    // The error path on a later turn: a warning, "ioError", then onError (when callOnError).
    void failLater(platform::String text, bool callOnError);
    void fail(const platform::String& text, int errorID, bool callOnError);

    // The loader listened to while a download runs.
    std::shared_ptr<platform::EventDispatcher> m_source;
};

using AssetDescriptorPtr = std::shared_ptr<AssetDescriptor>;

}  // namespace pimora
