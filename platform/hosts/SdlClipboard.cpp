#include "platform/hosts/SdlClipboard.hpp"

#include <SDL.h>

namespace platform {

// Fields part paragraphs with CR, as the phone runtime does; the desktop's programs expect LF.
void SdlClipboard::setText(const String& text) { SDL_SetClipboardText(toUtf8(unifyLineBreaks(text, u'\n')).c_str()); }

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
