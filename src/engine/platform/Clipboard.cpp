/*
 * Reads and writes clipboard text through SDL when there is a window, with a process-local string
 * as the fallback.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::string& Local() {
  static std::string text;
  return text;
}
bool HasWindow() {
  Engine* e = Engine::Current();
  return e != nullptr && e->window() != nullptr;
}
}  // namespace

std::string Clipboard::text() {
  if (HasWindow() && SDL_HasClipboardText()) {
    char* raw = SDL_GetClipboardText();
    std::string text = raw != nullptr ? raw : "";
    SDL_free(raw);
    return text;
  }
  return Local();
}

void Clipboard::set_text(const std::string& text) {
  // Kept even with a window, so text() has something to return once SDL offers none.
  Local() = text;
  if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

}  // namespace engine
