/*
 * Runs one load at a time and turns the bytes into a Bitmap child. load() and loadBytes() both
 * pass through begin(), which cancels and unloads what was there; the bytes then go to finish(),
 * an error to fail(). Those two compare the m_generation their load started with to the current
 * one, which begin() and close() move on, so a late result is dropped. State and events go out
 * through m_info, which is shared and can outlive the loader.
 */
#include "platform/display/Loader.hpp"

#include "platform/core/Error.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

// Judges by the leading bytes alone, testing the length first so that short data is not read past
// its end. FF D8 FF gives "image/jpeg"; no match gives an empty type, even for data that was
// decoded.
String contentTypeOf(const std::vector<uint8_t>& b) {
    if (b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return u"image/png";
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return u"image/jpeg";
    if (b.size() >= 4 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8') return u"image/gif";
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return u"image/bmp";
    return {};
}

}  // namespace

Loader::Loader(MakeKey makeKey) : DisplayObjectContainer(makeKey), m_info(std::make_shared<LoaderInfo>(this)) {}

// Whoever still holds the info would otherwise be left with a dangling loader().
Loader::~Loader() { m_info->m_loader = nullptr; }

void Loader::notHere() { throw IllegalOperationError(u"A loader's only child is its loaded content; it cannot be changed from outside."); }

DisplayObjectPtr Loader::addChild(const DisplayObjectPtr&) { notHere(); }
DisplayObjectPtr Loader::addChildAt(const DisplayObjectPtr&, int) { notHere(); }
DisplayObjectPtr Loader::removeChild(const DisplayObjectPtr&) { notHere(); }
DisplayObjectPtr Loader::removeChildAt(int) { notHere(); }
void Loader::removeChildren(int, int) { notHere(); }
void Loader::setChildIndex(const DisplayObjectPtr&, int) { notHere(); }

// The order matters: unload() raises its event while m_url still names the old load, and the
// generation moves after that, so the number the caller reads next belongs to the new load.
void Loader::begin(const String& url) {
    close();
    unload();
    ++m_generation;
    m_info->m_url = url;
    m_info->m_bytesLoaded = 0;
    m_info->m_bytesTotal = 0;
    m_loading = true;
}

void Loader::load(const URLRequest& request) {
    auto self = sharedAs<Loader>();
    begin(request.url);
    const uint64_t gen = m_generation;
    ByteDownload::Handlers h;
    h.progress = [this](double loaded, double total) {
        m_info->m_bytesLoaded = loaded;
        m_info->m_bytesTotal = total;
    };
    // Everything before the end reaches the info's listeners as it comes.
    h.relay = [this](Event& e) { m_info->dispatchEvent(e.clone()); };
    h.complete = [this, gen](std::vector<uint8_t> bytes) { finish(bytes, gen); };
    h.failed = [this, gen](Event& e) { fail(e.clone(), gen); };
    try {
        m_download.start(request, self, std::move(h));
    } catch (...) {
        // A request refused at once leaves no load behind, so loading() must not stay true.
        m_loading = false;
        throw;
    }
}

void Loader::loadBytes(std::vector<uint8_t> bytes) {
    auto self = sharedAs<Loader>();
    begin(String());
    const uint64_t gen = m_generation;
    // The task holds self, so the loader lives until it has run; a close() or a new load in
    // between makes it do nothing.
    Runtime::instance().post([self, gen, bytes = std::move(bytes)] {
        if (self->m_generation != gen) return;
        self->m_info->m_bytesLoaded = self->m_info->m_bytesTotal = static_cast<double>(bytes.size());
        self->finish(bytes, gen);
    });
}

void Loader::finish(const std::vector<uint8_t>& bytes, uint64_t generation) {
    if (generation != m_generation) return;
    m_loading = false;
    m_info->m_bytesLoaded = m_info->m_bytesTotal = static_cast<double>(bytes.size());
    String why;
    BitmapDataPtr data = BitmapData::decode(bytes, &why);
    if (!data) {
        m_info->dispatchEvent(std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false,
                                                             u"The loaded data is no picture that can be decoded."));
        return;
    }
    auto bitmap = make<Bitmap>(data);
    m_info->m_content = bitmap;
    m_info->m_width = data->width();
    m_info->m_height = data->height();
    m_info->m_contentType = contentTypeOf(bytes);
    // The base class is named because this class's own addChild() throws.
    DisplayObjectContainer::addChild(bitmap);
    m_info->dispatchEvent(std::make_shared<Event>(EventType::INIT));
    if (generation != m_generation) return;  // an "init" listener started another load
    m_info->dispatchEvent(std::make_shared<Event>(EventType::COMPLETE));
}

void Loader::fail(EventPtr event, uint64_t generation) {
    if (generation != m_generation) return;
    m_loading = false;
    m_info->dispatchEvent(std::move(event));
}

void Loader::close() {
    ++m_generation;
    m_loading = false;
    m_download.close();
}

void Loader::unload() {
    // Taken out before the event, so a listener that calls unload() again finds nothing and raises
    // no second one.
    DisplayObjectPtr content = std::move(m_info->m_content);
    m_info->m_content.reset();
    m_info->m_width = m_info->m_height = 0;
    m_info->m_contentType.clear();
    if (!content) return;
    // A content taken elsewhere stays where it is.
    if (content->parent() == this) DisplayObjectContainer::removeChild(content);
    m_info->dispatchEvent(std::make_shared<Event>(EventType::UNLOAD));
}

}  // namespace platform
