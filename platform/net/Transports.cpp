#include "platform/net/Transports.hpp"

#include "platform/net/AssetDirectory.hpp"

namespace platform {

Transport& Transports::forUrl(std::string_view url) {
    if (ScriptedTransport::instance().handles(url)) return ScriptedTransport::instance();
    if (CurlTransport::handles(url)) return CurlTransport::instance();
    return LocalFileTransport::instance();
}

}  // namespace platform
