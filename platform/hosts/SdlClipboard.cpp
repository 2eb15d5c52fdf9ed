#include "platform/hosts/SdlClipboard.hpp"

#include <SDL.h>

namespace platform {

void SdlClipboard::setText(const String& text) { SDL_SetClipboardText(toUtf8(text).c_str()); }

std::optional<String> SdlClipboard::text() const {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (!raw) return std::nullopt;
    String out = fromUtf8(raw);
    SDL_free(raw);
    return out;
}

void SdlClipboard::clear() { SDL_SetClipboardText(""); }

}  // namespace platform
