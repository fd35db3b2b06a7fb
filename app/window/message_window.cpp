/*
 * Shows an error box through SDL and, if that fails, logs a warning with SDL's reason.
 */
#include "app/window/message_window.h"

#include <SDL.h>

#include "engine/debug_log.h"

void ShowMessageWindow(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
    engine::DebugLog::Warning(std::string("No message window: ") + SDL_GetError());
}
