#pragma once
// Loads a picture (PNG, JPEG, GIF, BMP) from a URL or a file and shows it as its one child, a
// Bitmap. The load runs on the URLLoader transports in binary mode and always ends after
// load() has returned, on contentLoaderInfo(): "open", "progress", "httpStatus", then "init"
// and "complete" with the content in place, or "ioError" (data that is no picture included).
// A loader is reusable: a new load unloads the old content first ("unload"), but a content
// that was taken elsewhere keeps its pixels. A load in flight keeps the loader alive until it
// ends. Children cannot be added or removed from outside (IllegalOperationError).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/LoaderInfo.hpp"
#include "platform/net/ByteDownload.hpp"
#include "platform/net/URLRequest.hpp"

namespace platform {

class Loader : public DisplayObjectContainer {
public:
    explicit Loader(MakeKey makeKey);
    ~Loader() override;

    LoaderInfo& contentLoaderInfo() { return *m_info; }
    const LoaderInfoPtr& contentLoaderInfoPtr() const { return m_info; }
    // The picture shown, once loaded.
    const DisplayObjectPtr& content() const { return m_info->m_content; }
    std::shared_ptr<Bitmap> bitmap() const { return std::dynamic_pointer_cast<Bitmap>(m_info->m_content); }

    // Throws what URLLoader::load throws for a request that cannot be sent.
    void load(const URLRequest& request);
    // Decodes bytes already at hand (after this call has returned, like a load).
    void loadBytes(std::vector<uint8_t> bytes);
    // Cancels the load in flight: no more events from it.
    void close();
    // Removes the content (raising "unload" when there was some).
    void unload();
    bool loading() const { return m_loading; }

    DisplayObjectPtr addChild(const DisplayObjectPtr& child) override;
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index) override;
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) override;
    DisplayObjectPtr removeChildAt(int index) override;
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff) override;
    void setChildIndex(const DisplayObjectPtr& child, int index) override;

private:
    void begin(const String& url);
    void finish(const std::vector<uint8_t>& bytes, uint64_t generation);
    void fail(EventPtr event, uint64_t generation);
    [[noreturn]] static void notHere();

    LoaderInfoPtr m_info;
    ByteDownload m_download;
    uint64_t m_generation = 0;  // events of a closed or replaced load are dropped
    bool m_loading = false;
};

using LoaderPtr = std::shared_ptr<Loader>;

}  // namespace platform
