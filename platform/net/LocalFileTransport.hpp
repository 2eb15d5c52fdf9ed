#pragma once
// Loads from the local file system: relative locations and "app:/" against the asset
// directory, "file:" URLs as they are. The read happens on a later turn of the loop.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/net/Transport.hpp"

namespace platform {

class LocalFileTransport : public Transport {
public:
    static LocalFileTransport& instance();

    std::shared_ptr<TransportJob> start(TransportRequest request, TransportHandler* handler,
                                        std::shared_ptr<void> keepAlive) override;

    // The file a location names, or nothing when it names no local file (another host in a
    // "file:" URL, another scheme). Query and fragment are ignored; escapes are decoded.
    static std::optional<std::filesystem::path> pathFor(std::string_view url);
    // The location is one this transport serves.
    static bool handles(std::string_view url);
};

}  // namespace platform
