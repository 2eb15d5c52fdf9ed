#pragma once
// One entry of a batch load: where the sound is, the id it is filed under (null: its URL),
// how many ms a stream buffers, and optionally its compressed bytes (then it is decoded, not
// downloaded).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class SoundDesc {
public:
    static const platform::ClassInfo& staticClassInfo();

    explicit SoundDesc(platform::String url = u"", std::optional<platform::String> id = std::nullopt,
                       int32_t buffer = 100)
        : id(std::move(id)), buffer(buffer), m_url(std::move(url)) {}

    // The current locale's replacement for the stored URL when the locale tables are enabled
    // and hold one that is neither null nor empty; otherwise the stored URL.
    platform::String url() const;
    void setUrl(platform::String value) { m_url = std::move(value); }

    std::optional<platform::String> id;
    int32_t buffer = 100;
    std::optional<std::vector<uint8_t>> bytes;

private:
    platform::String m_url;
};

}  // namespace pimora
