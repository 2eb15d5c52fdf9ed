#pragma once
// Picks the transport for a URL: the scripted transport when it takes it (tests), libcurl for
// http and https, the file system for everything else (other schemes fail there).
#include <functional>
#include <string_view>

#include "platform/net/CurlTransport.hpp"
#include "platform/net/LocalFileTransport.hpp"
#include "platform/net/ScriptedTransport.hpp"

namespace platform {

class Transports {
public:
    static Transport& forUrl(std::string_view url);
    // Tests: the observer sees the URL of every transfer as its transport is picked, and of every
    // redirect hop a transport follows as that request goes out (null: none), so a test can fail
    // on a request that leaves its local peers.
    static void observe(std::function<void(std::string_view url)> observer);
    // Hands a URL to the observer, if one is set.
    static void observed(std::string_view url);
};

}  // namespace platform
