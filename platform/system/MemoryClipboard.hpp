#pragma once
// A clipboard that lives in the process (headless runs and tests).
#include "platform/system/ClipboardBackend.hpp"

namespace platform {

class MemoryClipboard : public ClipboardBackend {
public:
    void setText(const String& text) override { m_text = text; }
    std::optional<String> text() const override { return m_text; }
    void clear() override { m_text.reset(); }

private:
    std::optional<String> m_text;
};

}  // namespace platform
