/*
 * Installs a share handler that puts the subject and text on the clipboard and starts xdg-open on
 * the file's URL. The handler does not wait for the opener: it returns a closure that gives
 * nullopt while the outcome is open and a ShareOutcome once it is known. A failed start is
 * answered at once.
 */
#include "platform/sdl/sdl_share.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>

#include "platform/os/child_process.h"
#include "platform/os/log.h"
#include "platform/os/share.h"

namespace {

// Some openers stay in the foreground for as long as the viewer is open: one still running after
// this long has shown the picture.
constexpr auto kStillOpen = std::chrono::seconds(3);

// What the opener's exit status says (its documented codes).
ShareOutcome OutcomeOf(int status) {
  switch (status) {
    case 0:
      return {true, "opened in your picture viewer"};
    case 3:
      return {false, "no program here can show pictures"};
    case 4:
      return {false, "the picture viewer did not start"};
    default:
      return {false, "it could not be opened (xdg-open said " + std::to_string(status) + ")"};
  }
}

}  // namespace

void InstallSdlShareSheet() {
  ShareSheet::SetHandler([](const std::filesystem::path& file, const std::string& subject,
                            const std::string& text) -> ShareSheet::Pending {
    const std::string clip = subject + "\n" + text;
    // A clipboard failure is only logged; the picture is still opened.
    if (SDL_SetClipboardText(clip.c_str()) != 0)
      Debug::Log(std::string("Clipboard unavailable: ") + SDL_GetError());
    const std::string url = FileUrl(file);
    std::string error;
    auto opener = ChildProcess::Start({"xdg-open", url}, error);
    if (!opener) {
      Debug::Log("No program opened " + url + ": " + error);
      return ShareSheet::Known({false, "no program here can open it (" + error + ")"});
    }
    // Copies of the closure all poll this one child, which lives as long as the last of them.
    auto child = std::make_shared<ChildProcess>(std::move(*opener));
    const auto started = std::chrono::steady_clock::now();
    return [child, url, started]() -> std::optional<ShareOutcome> {
      if (const auto status = child->ExitStatus()) {
        ShareOutcome outcome = OutcomeOf(*status);
        Debug::Log((outcome.handedOver ? "Opened " : "Not opened: ") + url + " (xdg-open exit " +
                   std::to_string(*status) + ")");
        return outcome;
      }
      // Asked only after the exit status, so a first poll at 5 seconds still reports an opener
      // that ended with 3 as a failure.
      if (std::chrono::steady_clock::now() - started < kStillOpen) return std::nullopt;
      Debug::Log("Opened " + url + " (its viewer is still open)");
      return ShareOutcome{true, "opened in your picture viewer"};
    };
  });
}
