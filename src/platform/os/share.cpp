/*
 * Passes a file to the installed handler and returns its Pending for the caller to poll, or a
 * refusal known at once when no handler is set. It also turns paths into percent-encoded file
 * links.
 */
#include "platform/os/share.h"

#include "platform/os/log.h"

namespace {
ShareSheet::Handler& Installed() {
  static ShareSheet::Handler handler;
  return handler;
}
}  // namespace

ShareSheet::Pending ShareSheet::Share(const std::filesystem::path& file, const std::string& subject,
                                      const std::string& text) {
  if (Installed()) return Installed()(file, subject, text);
  Debug::Log("Share sheet: no system to hand " + file.string() + " to");
  return Known({false, "nothing here can open it"});
}

void ShareSheet::SetHandler(Handler handler) { Installed() = std::move(handler); }

ShareSheet::Pending ShareSheet::Known(ShareOutcome outcome) {
  // The function keeps its own outcome and returns a copy, so it can be polled repeatedly.
  return [outcome = std::move(outcome)]() -> std::optional<ShareOutcome> { return outcome; };
}

std::string FileUrl(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : std::filesystem::absolute(file).string()) {
    // A plain char may be negative, and its shifted value would then index outside kHex. A space
    // (0x20) becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xf];
    }
  }
  return url;
}
