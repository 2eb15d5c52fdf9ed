#pragma once
// Where the clipboard's text lives: memory by default; the window host installs the
// system clipboard.
#include <optional>

#include "platform/core/String.hpp"

namespace platform {

class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    virtual void setText(const String& text) = 0;
    virtual std::optional<String> text() const = 0;  // nothing when it holds no text
    virtual void clear() = 0;
};

}  // namespace platform
