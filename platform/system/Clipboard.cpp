/*
 * Forwards clipboard calls to one shared backend, which starts as the in-memory one and can be
 * swapped while the program runs.
 */
#include "platform/system/Clipboard.hpp"
#include "platform/core/ProcessState.hpp"

#include "platform/system/MemoryClipboard.hpp"

namespace platform {

Clipboard::Clipboard() : m_backend(std::make_shared<MemoryClipboard>()) {}

Clipboard& Clipboard::generalClipboard() {
    return ProcessState::get<Clipboard>();
}

void Clipboard::setBackend(std::shared_ptr<ClipboardBackend> backend) {
    // A swap carries no text over: what the old backend held is not copied to the new one.
    generalClipboard().m_backend = backend ? std::move(backend) : std::make_shared<MemoryClipboard>();
}

void Clipboard::setText(StringView text) { m_backend->setText(String(text)); }

String Clipboard::getText() const { return m_backend->text().value_or(String()); }

bool Clipboard::hasText() const { return m_backend->text().has_value(); }

void Clipboard::clear() { m_backend->clear(); }

}  // namespace platform
