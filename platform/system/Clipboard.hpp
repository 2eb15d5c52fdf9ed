#pragma once
// The runtime's general clipboard, plain text only.
#include <memory>

#include "platform/system/ClipboardBackend.hpp"

namespace platform {

class Clipboard {
public:
    static Clipboard& generalClipboard();
    // Install the system clipboard (the window host does); null returns to a fresh
    // in-memory one.
    static void setBackend(std::shared_ptr<ClipboardBackend> backend);

    void setText(StringView text);
    String getText() const;  // "" when it holds no text
    bool hasText() const;
    void clear();

private:
    friend class ProcessState;
    Clipboard();
    std::shared_ptr<ClipboardBackend> m_backend;
};

}  // namespace platform
