#pragma once
// One queued picture download: the runtime's picture loader and the request for its URL.
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/Loader.hpp"
#include "platform/net/URLRequest.hpp"

namespace pimora {

class ImageLoaderDesc {
public:
    static const platform::ClassInfo& staticClassInfo();

    ImageLoaderDesc(std::shared_ptr<platform::Loader> loader, platform::URLRequest request)
        : ImageLoader(std::move(loader)), URL(std::move(request)) {}

    std::shared_ptr<platform::Loader> ImageLoader;
    platform::URLRequest URL;
};

}  // namespace pimora
