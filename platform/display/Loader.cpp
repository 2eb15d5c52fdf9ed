#include "platform/display/Loader.hpp"

#include "platform/core/Error.hpp"
#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

String contentTypeOf(const std::vector<uint8_t>& b) {
    if (b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return u"image/png";
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return u"image/jpeg";
    if (b.size() >= 4 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8') return u"image/gif";
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return u"image/bmp";
    return {};
}

}  // namespace

Loader::Loader() : m_info(std::make_shared<LoaderInfo>(this)) {}

Loader::~Loader() {
    m_info->m_loader = nullptr;
    if (m_transfer) m_transfer->close();
}

void Loader::notHere() { throw IllegalOperationError(u"Error #2069: The Loader class does not implement this method.", 2069); }

DisplayObjectPtr Loader::addChild(const DisplayObjectPtr&) { notHere(); }
DisplayObjectPtr Loader::addChildAt(const DisplayObjectPtr&, int) { notHere(); }
DisplayObjectPtr Loader::removeChild(const DisplayObjectPtr&) { notHere(); }
DisplayObjectPtr Loader::removeChildAt(int) { notHere(); }
void Loader::removeChildren(int, int) { notHere(); }
void Loader::setChildIndex(const DisplayObjectPtr&, int) { notHere(); }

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
    auto transfer = URLLoader::create();
    transfer->dataFormat = URLLoaderDataFormat::BINARY;
    // Each listener holds the loader: a load in flight keeps it alive until it ends.
    auto relay = [self, gen](Event& e) {
        if (self->m_generation == gen) self->m_info->dispatchEvent(e.clone());
    };
    transfer->addEventListener(EventType::OPEN, relay);
    transfer->addEventListener(HTTPStatusEvent::HTTP_STATUS, relay);
    transfer->addEventListener(HTTPStatusEvent::HTTP_RESPONSE_STATUS, relay);
    transfer->addEventListener(ProgressEvent::PROGRESS, [self, gen](Event& e) {
        if (self->m_generation != gen) return;
        if (auto* p = dynamic_cast<ProgressEvent*>(&e)) {
            self->m_info->m_bytesLoaded = p->bytesLoaded;
            self->m_info->m_bytesTotal = p->bytesTotal;
        }
        self->m_info->dispatchEvent(e.clone());
    });
    transfer->addEventListener(EventType::COMPLETE, [self, gen](Event&) {
        if (self->m_generation != gen || !self->m_transfer) return;
        const auto* bytes = self->m_transfer->dataBytes();
        const std::vector<uint8_t> data = bytes ? *bytes : std::vector<uint8_t>{};
        self->releaseTransfer();
        self->finish(data, gen);
    });
    transfer->addEventListener(IOErrorEvent::IO_ERROR, [self, gen](Event& e) { self->fail(e.clone(), gen); });
    transfer->addEventListener(SecurityErrorEvent::SECURITY_ERROR, [self, gen](Event& e) { self->fail(e.clone(), gen); });
    m_transfer = transfer;
    try {
        transfer->load(request);
    } catch (...) {
        releaseTransfer();
        m_loading = false;
        throw;
    }
}

void Loader::loadBytes(std::vector<uint8_t> bytes) {
    auto self = sharedAs<Loader>();
    begin(String());
    const uint64_t gen = m_generation;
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
                                                             u"Error #2124: Loaded file is an unknown type.", 2124));
        return;
    }
    auto bitmap = make<Bitmap>(data);
    m_info->m_content = bitmap;
    m_info->m_width = data->width();
    m_info->m_height = data->height();
    m_info->m_contentType = contentTypeOf(bytes);
    DisplayObjectContainer::addChild(bitmap);
    m_info->dispatchEvent(std::make_shared<Event>(EventType::INIT));
    if (generation != m_generation) return;  // an "init" listener started another load
    m_info->dispatchEvent(std::make_shared<Event>(EventType::COMPLETE));
}

void Loader::fail(EventPtr event, uint64_t generation) {
    if (generation != m_generation) return;
    releaseTransfer();
    m_loading = false;
    m_info->dispatchEvent(std::move(event));
}

void Loader::releaseTransfer() {
    if (!m_transfer) return;
    // Dropped on the next turn: this may run inside the transfer's own dispatch.
    Runtime::instance().post([done = std::move(m_transfer)] {});
    m_transfer.reset();
}

void Loader::close() {
    ++m_generation;
    m_loading = false;
    if (m_transfer) {
        m_transfer->close();
        releaseTransfer();
    }
}

void Loader::unload() {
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
