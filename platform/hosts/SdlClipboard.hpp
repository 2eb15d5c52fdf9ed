#pragma once
// The system clipboard through SDL (needs SDL's video subsystem); the window host installs it
// into the platform's Clipboard while its window lives. Text goes out with LF line breaks.
#include "platform/system/ClipboardBackend.hpp"

namespace platform {

class SdlClipboard : public ClipboardBackend {
public:
    void setText(const String& text) override;
    std::optional<String> text() const override;
    void clear() override;
};

}  // namespace platform
