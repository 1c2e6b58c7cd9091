#include "platform/sdl/sdl_share.h"

#include <SDL2/SDL.h>

#include "platform/log.h"
#include "platform/share.h"

void InstallSdlShareSheet() {
  ShareSheet::SetHandler(
      [](const std::filesystem::path& file, const std::string& subject, const std::string& text) {
        const std::string clip = subject + "\n" + text;
        if (SDL_SetClipboardText(clip.c_str()) != 0)
          Debug::Log(std::string("Clipboard unavailable: ") + SDL_GetError());
        const std::string url = "file://" + std::filesystem::absolute(file).string();
        if (SDL_OpenURL(url.c_str()) != 0) {
          Debug::Log("No program opened " + url + ": " + SDL_GetError());
          return false;
        }
        Debug::Log("Shared " + url);
        return true;
      });
}
