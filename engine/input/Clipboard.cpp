#include "engine/input/Clipboard.h"

#include <SDL.h>

namespace engine {
namespace {

// SDL's clipboard needs its video system, which only a window starts.
bool HasSystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string& LocalClipboard() {
    static std::string text;
    return text;
}

}  // namespace

std::string Clipboard::GetText() {
    if (!HasSystemClipboard()) return LocalClipboard();
    char* text = SDL_GetClipboardText();  // never null; "" on failure, and always ours to free
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void Clipboard::SetText(std::string_view text) {
    if (!HasSystemClipboard()) {
        LocalClipboard() = std::string(text);
        return;
    }
    SDL_SetClipboardText(std::string(text).c_str());
}

}  // namespace engine
