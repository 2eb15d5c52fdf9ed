#pragma once
// What a Loader tells about its load: the events ("open", "progress", "httpStatus", "init",
// "complete", "ioError", "securityError", "unload") and the loaded content with its size.
#include <memory>

#include "platform/core/String.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {

class Loader;

class LoaderInfo : public EventDispatcher {
public:
    explicit LoaderInfo(Loader* loader) : m_loader(loader) {}

    // The Loader this belongs to (it owns this object).
    Loader* loader() const { return m_loader; }
    // The location of the current or last load ("" for loaded bytes).
    const String& url() const { return m_url; }
    double bytesLoaded() const { return m_bytesLoaded; }
    double bytesTotal() const { return m_bytesTotal; }
    // The loaded picture (a Bitmap) once "init" has been raised, until unload.
    const DisplayObjectPtr& content() const { return m_content; }
    // The picture's size in pixels (0 without content).
    int width() const { return m_width; }
    int height() const { return m_height; }
    // "image/png", "image/jpeg", "image/gif" or "image/bmp" once loaded, else "".
    const String& contentType() const { return m_contentType; }

private:
    friend class Loader;
    Loader* m_loader;
    String m_url;
    double m_bytesLoaded = 0;
    double m_bytesTotal = 0;
    DisplayObjectPtr m_content;
    int m_width = 0;
    int m_height = 0;
    String m_contentType;
};

using LoaderInfoPtr = std::shared_ptr<LoaderInfo>;

}  // namespace platform
