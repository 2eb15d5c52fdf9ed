#pragma once
// Picks the transport for a URL: the scripted transport when it takes it (tests), libcurl for
// http and https, the file system for everything else (other schemes fail there).
#include <string_view>

#include "platform/net/CurlTransport.hpp"
#include "platform/net/LocalFileTransport.hpp"
#include "platform/net/ScriptedTransport.hpp"

namespace platform {

class Transports {
public:
    static Transport& forUrl(std::string_view url);
};

}  // namespace platform
